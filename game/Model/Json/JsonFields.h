// The field list of a record: its JSON names, in order, each bound to a member. One list serves
// reading and writing, so the names are written down once. A record opts in with
//     static const JsonFields<Level>& Fields();   // {{"id", &Level::id}, {"name", &Level::name}}
// Reading matches keys without regard to letter case (an exact match wins over a case-folded one),
// leaves members of absent keys at their defaults and ignores keys it does not know.
#pragma once
#include <functional>
#include <initializer_list>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "game/Model/Json/JsonValue.h"

namespace Quillmoor::Lanefall {

namespace detail {
inline std::string FoldCase(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}
}  // namespace detail

template <class T> class JsonFields {
public:
    struct Field {
        template <class M>
        Field(std::string_view fieldName, M T::*member)
            : name(fieldName),
              read([member](const JsonNode& node, T& record, const std::string& path) {
                  JsonValue<M>::Read(node, record.*member, path);
              }),
              write([member](const T& record) { return JsonValue<M>::Write(record.*member); }) {}

        std::string name;
        std::function<void(const JsonNode&, T&, const std::string&)> read;
        std::function<JsonNode(const T&)> write;
    };

    // Two fields whose names differ only in letter case are a programming error.
    JsonFields(std::initializer_list<Field> fields) : fields_(fields) {
        for (std::size_t i = 0; i < fields_.size(); ++i)
            if (!byFoldedName_.emplace(detail::FoldCase(fields_[i].name), i).second)
                throw std::logic_error("JSON field \"" + fields_[i].name + "\" is listed twice");
    }

    // Reads the members found in `node` (an object; null leaves the record as it is).
    void Read(const JsonNode& node, T& record, const std::string& path) const {
        if (node.is_null()) return;
        if (!node.is_object()) throw JsonFieldError(path, "expected an object, got " + JsonPath::Describe(node));
        std::vector<const JsonNode*> chosen(fields_.size(), nullptr);
        std::vector<bool> exact(fields_.size(), false);
        for (const auto& [key, value] : node.items()) {
            auto found = byFoldedName_.find(detail::FoldCase(key));
            if (found == byFoldedName_.end()) continue;
            std::size_t i = found->second;
            bool isExact = key == fields_[i].name;
            if (isExact || (!exact[i] && !chosen[i])) {
                chosen[i] = &value;
                exact[i] = isExact;
            }
        }
        for (std::size_t i = 0; i < fields_.size(); ++i)
            if (chosen[i]) fields_[i].read(*chosen[i], record, JsonPath::Member(path, fields_[i].name));
    }

    // Every field, in list order, under its exact name.
    JsonNode Write(const T& record) const {
        JsonNode object = JsonNode::object();
        for (const auto& field : fields_) object[field.name] = field.write(record);
        return object;
    }

    const std::vector<Field>& fields() const { return fields_; }

private:
    std::vector<Field> fields_;
    std::map<std::string, std::size_t> byFoldedName_;
};

template <class T>
concept JsonRecord = requires {
    { T::Fields() } -> std::same_as<const JsonFields<T>&>;
};

// A nested record is a JSON object read through its field list; null resets it to its defaults.
template <JsonRecord T> struct JsonValue<T> {
    static void Read(const JsonNode& node, T& out, const std::string& path) {
        if (node.is_null()) {
            out = T{};
            return;
        }
        T::Fields().Read(node, out, path);
    }
    static JsonNode Write(const T& value) { return T::Fields().Write(value); }
};

}  // namespace Quillmoor::Lanefall
