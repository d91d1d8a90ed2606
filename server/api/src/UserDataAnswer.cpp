/*
 * Builds the user data answer in two ways that must stay alike: Document fills an ordered JSON
 * object, and Text appends the same members to one string without building that object. A member
 * added, renamed or moved in one has to change in the other too. Text leaves numbers to to_string
 * and strings to AppendString, which falls back on the JSON library when a value needs escaping.
 */
#include "server/api/src/UserDataAnswer.h"

#include <algorithm>

namespace Quillmoor::Lanefall::Api {

namespace {
// A string as the document's dump writes it: plain printable ASCII as is, anything else (escapes,
// UTF-8, invalid bytes) through the library's own writer.
void AppendString(std::string& out, const std::string& value) {
    // Bytes of 0x80 and above fail this test whether char is signed (they are negative) or
    // unsigned (they exceed 0x7e). An empty string passes and is written as "".
    const bool plain = std::all_of(value.begin(), value.end(),
                                   [](char c) { return c >= 0x20 && c <= 0x7e && c != '"' && c != '\\'; });
    if (plain) {
        out += '"';
        out += value;
        out += '"';
    } else {
        // The replace handler puts U+FFFD in place of invalid UTF-8, where the default handler
        // would throw.
        out += nlohmann::json(value).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
}

// `name` is raw text that already holds the brace or comma, the quotes and the colon: ,"Username":
// with the value Ann appends ,"Username":"Ann".
void AppendMember(std::string& out, const char* name, const std::string& value) {
    out += name;
    AppendString(out, value);
}

void AppendMember(std::string& out, const char* name, long long value) {
    out += name;
    out += std::to_string(value);
}

// The list travels as text inside a JSON string, not as an array: skills 3 and 5 appear as
// "AvailableSkills":"[3,5]", and no skills as "[]".
std::string SkillList(const std::vector<int>& owned) { return nlohmann::json(owned).dump(); }
}  // namespace

nlohmann::ordered_json UserDataAnswer::Document() const {
    nlohmann::ordered_json data;
    data["Email"] = email;
    data["Username"] = username;
    data["Confirmed"] = confirmed;
    data["Rank"] = rank;
    data["Avatar"] = avatar;
    data["Coins"] = coins;
    data["Gems"] = gems;
    data["FreeSpinWheelAmount"] = freeSpins;
    data["LastAdSpinWheelDate"] = lastAdSpin;
    data["NotificationsEnabled"] = notifications;
    data["Skills"] = selected;
    data["AvailableSkills"] = SkillList(owned);
    data["Missions"] = "[]";
    data["Achievements"] = "[]";
    data["TutorialStatus"] = tutorial;
    return data;
}

std::string UserDataAnswer::Text() const {
    std::string out;
    // Only an estimate to spare reallocations; a longer answer still grows the string.
    out.reserve(256 + email.size() + username.size() + selected.size() + tutorial.size() + 4 * owned.size());
    AppendMember(out, R"({"Email":)", email);
    AppendMember(out, R"(,"Username":)", username);
    AppendMember(out, R"(,"Confirmed":)", confirmed);
    AppendMember(out, R"(,"Rank":)", rank);
    AppendMember(out, R"(,"Avatar":)", avatar);
    AppendMember(out, R"(,"Coins":)", coins);
    AppendMember(out, R"(,"Gems":)", gems);
    AppendMember(out, R"(,"FreeSpinWheelAmount":)", freeSpins);
    AppendMember(out, R"(,"LastAdSpinWheelDate":)", lastAdSpin);
    AppendMember(out, R"(,"NotificationsEnabled":)", notifications);
    AppendMember(out, R"(,"Skills":)", selected);
    AppendMember(out, R"(,"AvailableSkills":)", SkillList(owned));
    out += R"(,"Missions":"[]","Achievements":"[]")";
    AppendMember(out, R"(,"TutorialStatus":)", tutorial);
    out += '}';
    return out;
}

}  // namespace Quillmoor::Lanefall::Api
