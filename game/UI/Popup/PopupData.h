// Reads the fixed positions of a popup's data (a PopupMessage). A missing element or one of the
// wrong type is a programming error and throws, naming the popup and the position.
#pragma once
#include <any>
#include <stdexcept>
#include <string>
#include <vector>

namespace Quillmoor::Lanefall {

class PopupData {
public:
    PopupData(const std::any& data, std::string popup) : _popup(std::move(popup)) {
        if (const auto* parts = std::any_cast<std::vector<std::any>>(&data)) _parts = parts;
        else throw std::invalid_argument(_popup + ": its data must be a PopupMessage");
    }
    std::size_t Size() const { return _parts->size(); }
    bool Has(std::size_t index) const { return index < _parts->size() && (*_parts)[index].has_value(); }
    template <class T> const T& Get(std::size_t index) const {
        if (index >= _parts->size()) throw std::invalid_argument(_popup + ": its data has no element " + std::to_string(index));
        const T* value = std::any_cast<T>(&(*_parts)[index]);
        if (!value) throw std::invalid_argument(_popup + ": element " + std::to_string(index) + " of its data has the wrong type");
        return *value;
    }
    // The element when it holds a T, otherwise null.
    template <class T> const T* Find(std::size_t index) const {
        return index < _parts->size() ? std::any_cast<T>(&(*_parts)[index]) : nullptr;
    }

private:
    std::string _popup;
    const std::vector<std::any>* _parts = nullptr;
};

}  // namespace Quillmoor::Lanefall
