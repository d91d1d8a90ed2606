// A received gameplay event as handed to the game: its kind, the sender's data type, and the payload
// as the still-unparsed JSON text. GetGameData parses the payload once and keeps the result, so every
// consumer of one event shares one parse.
#pragma once
#include <any>
#include <string>

#include "plugins/socketio/NetworkDictionary.h"
#include "plugins/socketio/Tools.h"
#include "protocol/room/Enumerators.h"

namespace Quillmoor::Networking {

class GameEvent {
public:
    GameEvent() = default;
    GameEvent(GameplayEventType type, std::string dataType, std::string data)
        : type(type), dataType(std::move(dataType)), data(std::move(data)) {}

    GameplayEventType type = GameplayEventType::Unknown;
    std::string dataType;
    std::string data;

    // The payload as a T: the kept one when an earlier call made a T, else parsed now with `tool`
    // (throws as Tools::Deserialize does; a failed parse keeps nothing).
    template <class T> const T& GetGameData(SerializationToolType tool) const {
        if (const T* cached = std::any_cast<T>(&_cached)) return *cached;
        _cached = Tools::Deserialize<T>(data, tool);
        return *std::any_cast<T>(&_cached);
    }
    // The payload as room parameters, always read with FullJson.
    const NetworkDictionary& GetRoomParameters() const { return GetGameData<NetworkDictionary>(SerializationToolType::FullJson); }

private:
    mutable std::any _cached;
};

}  // namespace Quillmoor::Networking
