// The client's answer decoder: the network manager's reading of a finished call (status object,
// refusal, a failing server's envelope) followed by every typed reading the controllers make of a
// value, and the configuration loader for GetGameConfig's text. The first byte picks the call, the
// second the HTTP status; the rest is the body. Decoding never throws.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "game/Managers/NetworkManager.h"
#include "game/Model/Api/ApiAnswer.h"
#include "game/Model/Api/GetMatchRewardsResponseData.h"
#include "game/Model/Api/GetMessagesResponseData.h"
#include "game/Model/Api/GetUserDataResponseData.h"
#include "game/Model/Api/LeaderboardInfoModel.h"
#include "game/Model/Api/RegisterMatchResponseData.h"
#include "game/Model/Api/SendMessageResponseData.h"
#include "game/Model/Api/SpinWheelResponseData.h"
#include "game/Model/GameConfigLoader.h"
#include "engine/core/Log.h"
#include "plugins/http/NetworkResponse.h"
#include "protocol/api/ApiCalls.h"

using namespace Quillmoor::Lanefall;
namespace Net = Quillmoor::Plugins::Networking;

namespace {

template <class... T> void DecodeAs(const ApiResult& result) { (ApiAnswer<T>::Decode(result), ...); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    // Answers of the wrong shape are logged as warnings; thousands a second drown the report.
    static const bool quiet = (engine::Log::SetLevel(engine::LogLevel::None), true);
    (void)quiet;
    if (size < 2) return 0;
    const Protocol::ApiCallInfo& call = Protocol::kApiCalls[bytes[0] % std::size(Protocol::kApiCalls)];
    static constexpr std::int64_t kStatuses[] = {200, 200, 503, 500, 400, 204, 0};
    const std::int64_t status = kStatuses[bytes[1] % std::size(kStatuses)];
    Net::NetworkResponse response(std::string(reinterpret_cast<const char*>(bytes + 2), size - 2),
                                  status == 200 ? "" : "HTTP/1.1 " + std::to_string(status), 0,
                                  Net::NetworkEnumerators::RequestType::POST, {});
    response.ResponseCode = status;
    const ApiResult result =
        NetworkManager::DecodeAnswer(call.id, response, call.answerShape != Protocol::AnswerShape::Unread);
    DecodeAs<std::string, JsonNode, GetUserDataResponseData, std::vector<LeaderboardInfoModel>, RegisterMatchResponseData,
             GetMatchRewardsResponseData, SpinWheelResponseData, GetMessagesResponseData, SendMessageResponseData>(result);
    if (call.id == Protocol::ApiCallId::GetGameConfig)
        if (auto text = ApiAnswer<std::string>::Decode(result)) (void)GameConfigLoader::FromText(*text.data);
    return 0;
}
