// The room client's decoders: Engine.IO's open packet and polling body, Socket.IO packets, the room
// records in both encodings, event type names and the payload cipher. The first byte picks what
// reads the rest. A decoder refuses with its documented errors only; an event packet it reads must
// come back the same from what it writes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "plugins/socketio/JsonCodec.h"
#include "plugins/socketio/Tools.h"
#include "plugins/socketio/client/EngineIOPacket.h"
#include "protocol/room/CreatePowerUpSyncData.h"
#include "protocol/room/CreateUnitSyncData.h"
#include "protocol/room/DamageTargetSyncData.h"
#include "protocol/room/NetworkGameEvent.h"
#include "protocol/room/PlayerDisconnectedData.h"
#include "protocol/room/PlayerJoinedData.h"
#include "protocol/room/PlayersUpdatedData.h"
#include "protocol/room/PowerUpUsedData.h"
#include "protocol/room/RoomInfo.h"
#include "protocol/room/RoomSeatData.h"
#include "protocol/room/SyncTransformUnitSyncData.h"
#include "protocol/room/UnitSkillUsedData.h"

using namespace Quillmoor::Networking;
// The gameplay payloads the game reads.
using namespace Quillmoor::Lanefall::Networking;

namespace {

void ReadSocketIO(std::string_view text) {
    const auto packet = EngineIOPacket::ParseSocketIO(text);
    if (!packet || packet->type != SocketIOPacket::Type::Event || packet->nsp != "/") return;
    // EncodeEvent writes the Engine.IO message: its "4" comes first.
    const std::string message = EngineIOPacket::EncodeEvent(*packet->data, packet->ackId);
    if (message.size() < 2 || message[0] != '4') std::abort();
    const auto again = EngineIOPacket::ParseSocketIO(std::string_view(message).substr(1));
    if (!again || again->type != packet->type || again->ackId != packet->ackId || again->data != packet->data) std::abort();
}

// Malformed JSON and a document that does not fit are the two refusals Tools::Deserialize names.
template <class T> void ReadRecord(std::string_view json, SerializationToolType tool) {
    try {
        (void)Tools::Deserialize<T>(json, tool);
    } catch (const Json::parse_error&) {
    } catch (const JsonCodecError&) {
    }
}

template <class... T> void ReadRecords(std::string_view json, SerializationToolType tool) { (ReadRecord<T>(json, tool), ...); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    if (size < 1) return 0;
    const std::string_view text(reinterpret_cast<const char*>(bytes + 1), size - 1);
    switch (bytes[0] % 6) {
        case 0:
            (void)EngineIOPacket::ParseHandshake(text);
            break;
        case 1:
            for (std::string_view packet : EngineIOPacket::SplitPayload(text))
                if (!packet.empty() && packet[0] == '4') ReadSocketIO(packet.substr(1));
            break;
        case 2:
            ReadSocketIO(text);
            break;
        case 3:
        case 4: {
            const auto tool = bytes[0] % 6 == 3 ? SerializationToolType::FullJson : SerializationToolType::BasicJson;
            ReadRecords<RoomSeatData, RoomInfo, std::vector<RoomInfo>, NetworkGameEvent, PlayerJoinedData, PlayersUpdatedData,
                        PlayerDisconnectedData, CreateUnitSyncData, CreatePowerUpSyncData, DamageTargetSyncData,
                        SyncTransformUnitSyncData<NetworkVector3String>,
                        SyncTransformUnitSyncData<NetworkVector3Float>, UnitSkillUsedData, PowerUpUsedData>(text, tool);
            try {
                (void)Tools::Parse<GameplayEventType>(text);
            } catch (const std::invalid_argument&) {
            }
            break;
        }
        case 5: {
            static const bool cipher = (Tools::SetCipher("0123456789abcdef0123456789abcdef", "fedcba9876543210"), true);
            (void)cipher;
            try {
                (void)Tools::Decrypt(text);
            } catch (const std::invalid_argument&) {
                // Nothing to decipher, not Base64, or not a ciphertext of this key (MalformedText).
            }
            break;
        }
    }
    return 0;
}
