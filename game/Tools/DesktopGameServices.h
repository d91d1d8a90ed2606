// The platform game-services account on a desktop, where no such service exists: the account is
// this machine's user. Its id is generated once (16 random hexadecimal digits) and kept in the file
// "gameServicesAccount" of the data folder, so it stays the same across runs and belongs to this
// data folder only; its display name is the operating system's login name. A phone build puts
// the platform's own service behind the same three calls.
#pragma once
#include <filesystem>
#include <functional>
#include <string>

namespace Quillmoor::Lanefall::Helpers {

class DesktopGameServices {
public:
    static constexpr const char* kAccountFile = "gameServicesAccount";
    // Display names are cut to this many characters, so a user name built from one stays within
    // what the server accepts.
    static constexpr std::size_t kMaxDisplayNameLength = 24;

    explicit DesktopGameServices(std::filesystem::path dataFolder);

    // Reads the account id, making and storing it the first time, then calls `done` (at once)
    // with whether there is an account. Fails without a data folder, when the id cannot be stored,
    // and when the stored file does not hold an id (it is then left alone: replacing it would
    // silently switch the player to another account).
    void Authenticate(const std::function<void(bool success)>& done);
    bool IsAuthenticated() const { return !_userId.empty(); }
    // Empty until authenticated.
    const std::string& UserId() const { return _userId; }
    const std::string& DisplayName() const { return _displayName; }

    // The login name reduced to what a user name may hold (no spaces, controls or <>"'&\/@),
    // at most kMaxDisplayNameLength characters; "Player" when nothing is left.
    static std::string DisplayNameFrom(const std::string& loginName);

private:
    bool LoadOrCreateId();

    std::filesystem::path _dataFolder;
    std::string _userId;
    std::string _displayName;
};

}  // namespace Quillmoor::Lanefall::Helpers
