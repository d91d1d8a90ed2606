// An outgoing gameplay event. The game builds a ClientGameplayEvent<T> (its kind as an enumeration);
// GetNetworked() gives the form that is written, with the kind as its value name. The common part,
// the data type and the data, is ClientGameplayEventUntyped<T>.
#pragma once
#include <string>
#include <tuple>

#include "protocol/room/Enumerators.h"
#include "protocol/room/RecordField.h"

namespace Quillmoor::Networking {

template <class T> struct ClientGameplayEventUntyped {
    std::string dataType{};
    T data{};
};

template <class T> struct ClientGameplayEventNetworked : ClientGameplayEventUntyped<T> {
    std::string type{};

    static constexpr auto Fields() {
        return std::tuple{RecordField{"dataType", &ClientGameplayEventUntyped<T>::dataType},
                          RecordField{"data", &ClientGameplayEventUntyped<T>::data},
                          RecordField{"type", &ClientGameplayEventNetworked::type}};
    }
};

template <class T> struct ClientGameplayEvent : ClientGameplayEventUntyped<T> {
    GameplayEventType type = GameplayEventType::Unknown;

    ClientGameplayEventNetworked<T> GetNetworked() const {
        ClientGameplayEventNetworked<T> networked;
        networked.dataType = this->dataType;
        networked.data = this->data;
        networked.type = NameOf(type);
        return networked;
    }
};

}  // namespace Quillmoor::Networking
