/*
 * Carries out one operator command and returns its exit code. Run parses the arguments, then takes
 * one of two paths: the maintenance switch edits the game configuration file and needs no
 * database, while the other commands load settings, open the database and work through a service
 * or directly in SQL. Helpers report trouble by throwing. Run turns std::invalid_argument into
 * code 2 with the usage text, and other standard exceptions into code 1 with just the message, so
 * the exception type a helper picks decides what the operator sees.
 */
#include "server/api/src/AdminCommand.h"

#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <regex>
#include <stdexcept>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "server/api/src/AccountRules.h"
#include "server/api/src/ApiError.h"
#include "server/api/src/ApiServer.h"
#include "server/api/src/Clock.h"
#include "server/api/src/Database.h"
#include "server/api/src/MatchService.h"
#include "server/api/src/MessageService.h"
#include "server/api/src/PooledSession.h"
#include "server/api/src/ServerSettings.h"
#include "server/api/src/SqlDialect.h"
#include "server/api/src/WriteTransaction.h"

namespace Quillmoor::Lanefall::Api {

namespace {
using nlohmann::json;

// Option names keep their leading dashes as map keys, so a lookup must ask for "--user", not
// "user".
struct Arguments {
    std::string command;
    std::vector<std::string> positional;
    std::map<std::string, std::string> options;

    // An absent option gives nullopt, while one given with an empty value gives an empty string;
    // callers test for the two separately.
    std::optional<std::string> Option(const std::string& name) const {
        const auto it = options.find(name);
        if (it == options.end()) return std::nullopt;
        return it->second;
    }
};

// Every option takes a value; anything else after the command is positional.
Arguments ParseArguments(const std::vector<std::string>& arguments) {
    Arguments parsed;
    if (arguments.empty()) throw std::invalid_argument("a command is needed");
    parsed.command = arguments[0];
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& item = arguments[i];
        // rfind with start position 0 can match only at the very beginning, so this is a prefix
        // test. An item with a single dash, such as "-5", counts as positional.
        if (item.rfind("--", 0) != 0) {
            parsed.positional.push_back(item);
            continue;
        }
        if (i + 1 >= arguments.size()) throw std::invalid_argument(item + " needs a value");
        // The next item is consumed whatever it looks like: "--coins --gems" stores "--gems" as
        // the value of "--coins". When an option is repeated, the last value wins.
        parsed.options[item] = arguments[++i];
    }
    return parsed;
}

// An absent option counts as 0, which leaves that balance unchanged in Grant. Nine digits at most
// means 999999999 at most, which fits an int, so std::stoi cannot overflow. A sign is not a digit,
// so "-5" is refused and a grant can only add.
int NumberOption(const Arguments& a, const std::string& name) {
    const auto value = a.Option(name);
    if (!value) return 0;
    const bool digits = !value->empty() && value->size() <= 9 && value->find_first_not_of("0123456789") == std::string::npos;
    if (!digits) throw std::invalid_argument(name + " needs a non-negative number");
    return std::stoi(*value);
}

// A user by id (digits) or by e-mail address, never the computer opponent.
long long FindUser(soci::session& sql, const std::string& who) {
    long long id = 0;
    // Eighteen digits always fit a long long, so std::stoll cannot throw here. A longer run of
    // digits, like an empty string, goes to the e-mail lookup instead.
    if (!who.empty() && who.find_first_not_of("0123456789") == std::string::npos && who.size() <= 18) {
        const long long wanted = std::stoll(who);
        sql << "SELECT id FROM users WHERE id = :u AND is_system = 0", soci::use(wanted), soci::into(id);
    } else {
        const std::string key = AccountRules::Key(who);
        sql << "SELECT id FROM users WHERE email_key = :e AND is_system = 0", soci::use(key), soci::into(id);
    }
    // Without a matching row, id would still be 0, so the missing row has to be caught here before
    // the id is used.
    if (!sql.got_data()) throw std::runtime_error("no user " + who);
    return id;
}

// Gathers the account from three queries: user and profile together, the owned skills, and a count
// of sessions. The first is an inner join, so a user without a profile row yields no data and is
// reported as an error rather than shown with zeros.
json ShowUser(soci::session& sql, long long id) {
    std::string email, username, selected;
    int confirmed = 0, coins = 0, gems = 0, rank = 0, avatar = 0, spins = 0, online = 0;
    long long created = 0, lastAdSpin = 0;
    sql << "SELECT u.email, u.username, u.confirmed, u.created_at, p.coins, p.gems, p.rank_points, p.avatar,"
           " p.free_spins, p.last_ad_spin, p.online, p.selected_skills"
           " FROM users u JOIN profiles p ON p.user_id = u.id WHERE u.id = :u",
        soci::use(id), soci::into(email), soci::into(username), soci::into(confirmed), soci::into(created),
        soci::into(coins), soci::into(gems), soci::into(rank), soci::into(avatar), soci::into(spins),
        soci::into(lastAdSpin), soci::into(online), soci::into(selected);
    if (!sql.got_data()) throw std::runtime_error("user " + std::to_string(id) + " has no profile");
    std::vector<int> owned;
    int skill = 0;
    // The statement is bound to the variable skill itself: each fetch overwrites it, so the value
    // must be copied into the vector before the next one.
    soci::statement st = (sql.prepare << "SELECT skill_id FROM owned_skills WHERE user_id = :u ORDER BY skill_id",
                          soci::use(id), soci::into(skill));
    // Called without an argument, execute() loads no row yet; the first fetch does. A user who
    // owns no skills therefore gets an empty list.
    st.execute();
    while (st.fetch()) owned.push_back(skill);
    int sessions = 0;
    sql << "SELECT COUNT(*) FROM sessions WHERE user_id = :u AND revoked_at IS NULL", soci::use(id), soci::into(sessions);
    // The selected skills are stored as JSON text and parsed here so that they appear as nested
    // JSON, not as a quoted string. The parse is told not to throw, so malformed text does not
    // stop the rest of the account from being shown.
    return {{"id", id}, {"email", email}, {"username", username}, {"confirmed", confirmed != 0},
            {"createdAt", created}, {"coins", coins}, {"gems", gems}, {"rank", rank}, {"avatar", avatar},
            {"freeSpins", spins}, {"lastAdSpin", lastAdSpin}, {"online", online != 0},
            {"selectedSkills", json::parse(selected, nullptr, false)}, {"ownedSkills", owned},
            {"openSessions", sessions}};
}

// Adds all four amounts or none: one sum over the limit throws before the UPDATE and the commit.
// Only the upper limit is checked, which relies on NumberOption never returning a negative amount.
void Grant(soci::session& sql, Dialect dialect, long long id, int coins, int gems, int spins, int rank) {
    WriteTransaction transaction(sql, dialect);
    long long oldCoins = 0, oldGems = 0, oldSpins = 0, oldRank = 0;
    // Held until the commit, so the limit check still holds when the sums are written.
    sql << std::string("SELECT coins, gems, free_spins, rank_points FROM profiles WHERE user_id = :u") + SqlDialect::ForUpdate(dialect),
        soci::use(id), soci::into(oldCoins), soci::into(oldGems), soci::into(oldSpins), soci::into(oldRank);
    // The largest 32-bit signed value; ShowUser reads these columns into int. The sums are made in
    // long long, so the check itself cannot overflow: 2147483000 coins plus 1000 gives 2147484000,
    // which is over the limit and refused.
    constexpr long long kMax = 2147483647;
    if (oldCoins + coins > kMax || oldGems + gems > kMax || oldSpins + spins > kMax || oldRank + rank > kMax)
        throw std::runtime_error("the balance would exceed its limit");
    sql << "UPDATE profiles SET coins = coins + :c, gems = gems + :g, free_spins = free_spins + :s,"
           " rank_points = rank_points + :r WHERE user_id = :u",
        soci::use(coins), soci::use(gems), soci::use(spins), soci::use(rank), soci::use(id);
    transaction.Commit();
}
}  // namespace

const char* AdminCommand::Usage() {
    return "usage: lanefall-api admin COMMAND --data-dir DIR [--database URL] [--config DIR] ...\n"
           "  --database URL: the server's database when it is not the data folder's SQLite file\n"
           "  (sqlite:FILE or postgresql://...; LANEFALL_API_DATABASE or server.json's database otherwise)\n"
           "  system-message --text TEXT                      add a message every player sees\n"
           "  maintenance on|off --config DIR                 set gameUnderMaintenance in game.json\n"
           "  grant --user ID|EMAIL [--coins N] [--gems N] [--spins N] [--rank N]   add to a player's balances\n"
           "  show-user --user ID|EMAIL                       print a player's account as JSON\n"
           "  decide-match --match ID --winner ID|none --config DIR   settle a disputed pvp match\n";
}

void AdminCommand::SetMaintenance(const std::filesystem::path& gameConfigFile, bool on) {
    std::ifstream in(gameConfigFile, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + gameConfigFile.string());
    // The whole text is kept, since the preferred edit below works on the text and not on the
    // parsed document.
    const std::string original(std::istreambuf_iterator<char>(in), {});
    // The ordered type keeps the keys in the file's order if the document has to be written anew.
    // A file that does not parse, or is not an object, is refused before anything is written.
    nlohmann::ordered_json document = nlohmann::ordered_json::parse(original, nullptr, false);
    if (document.is_discarded() || !document.is_object())
        throw std::runtime_error(gameConfigFile.string() + " is not a JSON object");
    // The file is edited by hand: change just the flag's value when it is there once, so the
    // author's layout survives; otherwise write the whole document anew.
    std::string text;
    // Accepts any white space around the colon, but only true or false as the value. A flag
    // holding something else does not match and leads to the full rewrite.
    static const std::regex flag(R"re("gameUnderMaintenance"\s*:\s*(true|false))re");
    const auto matches = std::distance(std::sregex_iterator(original.begin(), original.end(), flag), std::sregex_iterator());
    if (matches == 1) {
        text = std::regex_replace(original, flag, on ? "\"gameUnderMaintenance\": true" : "\"gameUnderMaintenance\": false");
        // The single match may sit in a nested object or inside a string, so the top-level value
        // is read back. A missing key defaults to the opposite of the wanted value and so fails
        // the test: switching on {"a":{"gameUnderMaintenance":false}} changes the nested flag,
        // finds none at the top, and falls back to the rewrite.
        const json check = json::parse(text, nullptr, false);
        if (check.is_discarded() || check.value("gameUnderMaintenance", !on) != on) text.clear();
    }
    // Reached when the flag was found zero times or more than once, or when the check above
    // failed. The assignment adds the key at the end or replaces its value in place.
    if (text.empty()) {
        document["gameUnderMaintenance"] = on;
        text = document.dump(2) + "\n";
    }
    // Same folder, so the rename stays on one file system and replaces the file in one step.
    std::filesystem::path temporary = gameConfigFile;
    // The process id keeps two commands running at once from writing to the same temporary file.
    temporary += ".tmp-" + std::to_string(::getpid());
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        // A write error may show only once the buffer reaches the file, so the flush must come
        // before the stream is tested. The enclosing block then closes the file before the rename.
        out.flush();
        if (!out) throw std::runtime_error("cannot write " + temporary.string());
    }
    std::error_code error;
    // The overload with an error code does not throw, which leaves room to delete the temporary
    // file before reporting the failure.
    std::filesystem::rename(temporary, gameConfigFile, error);
    if (error) {
        std::filesystem::remove(temporary);
        throw std::runtime_error("cannot replace " + gameConfigFile.string() + ": " + error.message());
    }
}

int AdminCommand::Run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    // Must come before parsing, which would take "--help" for the command's name and end in an
    // unknown command.
    if (!arguments.empty() && (arguments[0] == "--help" || arguments[0] == "-h")) {
        out << Usage();
        return 0;
    }
    Arguments a;
    try {
        a = ParseArguments(arguments);
    } catch (const std::invalid_argument& e) {
        err << e.what() << '\n' << Usage();
        return 2;
    }
    const auto dataDir = a.Option("--data-dir");
    const auto configDir = a.Option("--config");
    try {
        if (a.command == "maintenance") {
            if (!configDir || a.positional.size() != 1 || (a.positional[0] != "on" && a.positional[0] != "off"))
                throw std::invalid_argument("maintenance needs on or off and --config DIR");
            SetMaintenance(std::filesystem::path(*configDir) / "game.json", a.positional[0] == "on");
            out << "maintenance " << a.positional[0] << '\n';
            return 0;
        }
        // Unknown commands are refused before settings are loaded or a database is opened, so a
        // typing error touches nothing.
        if (a.command != "system-message" && a.command != "grant" && a.command != "show-user" &&
            a.command != "decide-match")
            throw std::invalid_argument("unknown command " + a.command);
        // The reward table is in server.json: without it a decision would credit nothing.
        if (a.command == "decide-match" && !configDir) throw std::invalid_argument("decide-match needs --config DIR");
        if (!dataDir) throw std::invalid_argument(a.command + " needs --data-dir DIR");
        ServerSettings settings = configDir ? ServerSettings::Load(*configDir) : ServerSettings{};
        // Applied after the settings are loaded, so that the override wins over the database named
        // in them.
        settings.ApplyDatabaseOverride(a.Option("--database"));
        auto database = Database::Open(DatabaseUrl::Parse(settings.database),
                                       std::filesystem::path(*dataDir) / ApiServer::kDatabaseFile, 1);
        if (a.command == "system-message") {
            const auto text = a.Option("--text");
            if (!text) throw std::invalid_argument("system-message needs --text TEXT");
            MessageService messages(*database, settings, SystemClock());
            out << "system message " << messages.AddSystem(*text) << " added\n";
            return 0;
        }
        if (a.command == "decide-match") {
            const auto match = a.Option("--match");
            const auto winner = a.Option("--winner");
            // The same 18-digit bound as in FindUser, so the std::stoll calls below cannot
            // overflow.
            const auto isId = [](const std::optional<std::string>& v) {
                return v && !v->empty() && v->size() <= 18 && v->find_first_not_of("0123456789") == std::string::npos;
            };
            // Comparing an empty optional with "none" is false, so leaving out --winner is an
            // error and is not read as "no winner".
            if (!isId(match) || !(isId(winner) || winner == "none"))
                throw std::invalid_argument("decide-match needs --match ID and --winner ID|none");
            MatchService matches(*database, settings, SystemClock());
            try {
                // No winner is passed on as user id 0.
                matches.Decide(std::stoll(*match), *winner == "none" ? 0 : std::stoll(*winner));
            } catch (const ApiError& e) {
                // Rethrown as a runtime error so that a refused decision ends with code 1 and its
                // message, without the usage text.
                throw std::runtime_error(e.what());
            }
            out << "match " << *match << " decided\n";
            return 0;
        }
        const auto user = a.Option("--user");
        if (!user) throw std::invalid_argument(a.command + " needs --user ID|EMAIL");
        PooledSession sql(*database);
        const long long id = FindUser(sql, *user);
        if (a.command == "grant") {
            // The numbers are parsed before Grant is entered, so a malformed one ends with code 2
            // and no balance changed.
            Grant(sql, database->dialect(), id, NumberOption(a, "--coins"), NumberOption(a, "--gems"),
                  NumberOption(a, "--spins"), NumberOption(a, "--rank"));
            out << "granted to user " << id << '\n';
        }
        // Shared by grant and show-user; after a grant the transaction has been committed, so the
        // new balances are printed.
        out << ShowUser(sql, id).dump(2) << '\n';
        return 0;
    } catch (const std::invalid_argument& e) {
        // This handler must stay ahead of the next one, which would also catch
        // std::invalid_argument, its derived type.
        err << e.what() << '\n' << Usage();
        return 2;
    } catch (const std::exception& e) {
        err << e.what() << '\n';
        return 1;
    }
}

}  // namespace Quillmoor::Lanefall::Api
