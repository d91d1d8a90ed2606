// The field list of a room record: each JSON key bound to a member, in the order the record lists
// them. A record opts in with
//     static constexpr auto Fields() { return std::tuple{RecordField{"type", &RoomConfig::type}, ...}; }
// so the JSON layer that reads and writes the records (in the Socket.IO plugin) walks the names at
// compile time while this library stays on the standard library alone.
#pragma once
#include <concepts>
#include <tuple>

namespace Quillmoor::Networking {

template <class Owner, class Member> struct RecordField {
    const char* name;
    Member Owner::*member;
};
// Spelled out for compilers without class template argument deduction for aggregates (clang before 17).
template <class Owner, class Member> RecordField(const char*, Member Owner::*) -> RecordField<Owner, Member>;

template <class T>
concept RoomRecord = requires { T::Fields(); };

}  // namespace Quillmoor::Networking
