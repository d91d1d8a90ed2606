#include "server/api/src/DatabaseUrl.h"

#include <stdexcept>

namespace Quillmoor::Lanefall::Api {

namespace {
constexpr std::string_view kSqlite = "sqlite:";
constexpr std::string_view kSchemes[] = {"postgresql://", "postgres://"};
constexpr std::string_view kHidden = "***";

std::optional<std::string_view> SchemeOf(std::string_view text) {
    for (std::string_view scheme : kSchemes)
        if (text.substr(0, scheme.size()) == scheme) return scheme;
    return std::nullopt;
}

// Hides the value of every "password=" parameter of a query ("?a=1&password=x&b=2").
void MaskQuery(std::string& text, std::size_t queryStart) {
    for (std::size_t at = queryStart; at < text.size();) {
        const std::size_t end = std::min(text.find('&', at), text.size());
        const std::size_t equals = text.find('=', at);
        if (equals < end && text.compare(at, equals - at, "password") == 0) {
            text.replace(equals + 1, end - equals - 1, kHidden);
            at = equals + 1 + kHidden.size() + 1;
        } else {
            at = end + 1;
        }
    }
}
}  // namespace

std::optional<std::string> DatabaseUrl::Problem(std::string_view text) {
    if (text.empty()) return std::nullopt;
    if (text.substr(0, kSqlite.size()) == kSqlite)
        return text.size() > kSqlite.size() ? std::nullopt : std::optional<std::string>("sqlite: needs a file name");
    const auto scheme = SchemeOf(text);
    if (!scheme) return "the database must be sqlite:FILE or a postgresql:// URL";
    if (text.find_first_of(" \t\r\n") != std::string_view::npos)
        return "a postgresql:// URL has no spaces (percent-encode them)";
    return std::nullopt;
}

DatabaseUrl DatabaseUrl::Parse(std::string_view text) {
    if (const auto problem = Problem(text)) throw std::invalid_argument(*problem);
    if (text.empty()) return DatabaseUrl(Kind::DataFolderSqlite, "", "");
    if (text.substr(0, kSqlite.size()) == kSqlite)
        return DatabaseUrl(Kind::SqliteFile, std::string(text.substr(kSqlite.size())), std::string(text));
    return DatabaseUrl(Kind::Postgresql, std::string(text), std::string(text));
}

std::string DatabaseUrl::Masked(std::string_view text) {
    std::string masked(text);
    const auto scheme = SchemeOf(text);
    if (!scheme) return masked;
    const std::size_t authority = scheme->size();
    const std::size_t query = masked.find('?', authority);
    // The user part ends at the last "@" before the path: a password may hold an unencoded "@".
    const std::size_t path = std::min(masked.find('/', authority), query);
    const std::size_t at = masked.rfind('@', path == std::string::npos ? std::string::npos : path);
    if (at != std::string::npos && at >= authority) {
        const std::size_t colon = masked.find(':', authority);
        if (colon < at) masked.replace(colon + 1, at - colon - 1, kHidden);
    }
    const std::size_t newQuery = masked.find('?', authority);
    if (newQuery != std::string::npos) MaskQuery(masked, newQuery + 1);
    return masked;
}

}  // namespace Quillmoor::Lanefall::Api
