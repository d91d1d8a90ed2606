#include "server/api/src/CommandLine.h"

#include "server/api/src/DatabaseUrl.h"

namespace Quillmoor::Lanefall::Api {

CommandLine CommandLine::Parse(const std::vector<std::string>& arguments) {
    CommandLine line;
    for (std::size_t i = 0; i < arguments.size() && line.error.empty(); ++i) {
        const std::string& name = arguments[i];
        if (name == "--help" || name == "-h") {
            line.help = true;
            continue;
        }
        if (name != "--port" && name != "--data-dir" && name != "--config" && name != "--database") {
            line.error = "unknown argument " + name;
            break;
        }
        if (i + 1 >= arguments.size()) {
            line.error = name + " needs a value";
            break;
        }
        const std::string& value = arguments[++i];
        if (name == "--port") {
            const bool digits = !value.empty() && value.size() <= 5 &&
                                value.find_first_not_of("0123456789") == std::string::npos;
            if (!digits || std::stoul(value) > 65535) line.error = "--port needs a number from 0 to 65535";
            else line.port = static_cast<unsigned short>(std::stoul(value));
        } else if (name == "--database") {
            // The problem only: the text may hold a password.
            if (const auto problem = DatabaseUrl::Problem(value)) line.error = "--database: " + *problem;
            else line.database = value;
        } else if (value.empty()) {
            line.error = name + " needs a folder";
        } else {
            (name == "--data-dir" ? line.dataDir : line.configDir) = value;
        }
    }
    return line;
}

const char* CommandLine::Usage() {
    return "usage: lanefall-api [--port P] [--data-dir DIR] [--database URL] [--config DIR]\n"
           "  --port P        listen on port P (0 picks a free one); default: server.json's port\n"
           "  --data-dir DIR  the SQLite database, the token signing secret and the logs (default server/data)\n"
           "  --database URL  keep the data elsewhere: sqlite:FILE, or PostgreSQL as\n"
           "                  postgresql://USER[:PASSWORD]@HOST[:PORT]/DBNAME[?PARAM=VALUE...] (libpq's URL);\n"
           "                  default: LANEFALL_API_DATABASE, else server.json's database, else the data folder's file.\n"
           "                  A password is safer in LANEFALL_API_DATABASE, PGPASSWORD or ~/.pgpass than here,\n"
           "                  where other local users can read the command line. Logs show it masked.\n"
           "  --config DIR    the folder of server.json and game.json (default server/config)\n"
           "  --help          this text\n"
           "The first line on standard output is \"listening on ADDRESS:PORT\".\n"
           "LANEFALL_API_JWT_SECRET, when set, is the token signing secret (at least 32 bytes).\n"
           "SIGTERM or SIGINT stops the server gracefully.\n"
           "Operator commands: lanefall-api admin COMMAND ... (lanefall-api admin --help).\n";
}

}  // namespace Quillmoor::Lanefall::Api
