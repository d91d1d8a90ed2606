// Where the server keeps its data, as given by --database, LANEFALL_API_DATABASE or server.json's
// "database": empty for the SQLite file in the data folder, "sqlite:FILE" for another SQLite file,
// or a PostgreSQL URL ("postgresql://user:password@host:port/dbname?param=value", handed to libpq
// as it is). A URL may carry a password, so only Masked() text is ever logged or printed.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Quillmoor::Lanefall::Api {

class DatabaseUrl {
public:
    enum class Kind { DataFolderSqlite, SqliteFile, Postgresql };

    // Throws std::invalid_argument with Problem()'s text.
    static DatabaseUrl Parse(std::string_view text);
    // Why the text is not a database URL; nothing when it is one.
    static std::optional<std::string> Problem(std::string_view text);
    // The text with the password of the user part and any password parameter replaced by "***".
    static std::string Masked(std::string_view text);

    Kind kind() const { return kind_; }
    // The SQLite file (SqliteFile) or the libpq connection URL (Postgresql).
    const std::string& target() const { return target_; }
    std::string Masked() const { return Masked(text_); }

private:
    DatabaseUrl(Kind kind, std::string target, std::string text)
        : kind_(kind), target_(std::move(target)), text_(std::move(text)) {}

    Kind kind_;
    std::string target_;
    std::string text_;
};

}  // namespace Quillmoor::Lanefall::Api
