// The leaderboard and the message board over a real lanefall-api: accounts made through the API,
// the operator's commands beside the server (leaderboard points, announcements), and the screens
// opened through their main-page buttons.
#pragma once
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "game/UI/Popup/tests/MenuScreensFixture.h"

namespace Quillmoor::Lanefall::test {

class SocialFixture : public MenuScreensFixture {
protected:
    // Runs `lanefall-api admin COMMAND ARGS... --data-dir <the server's>` and asserts it worked.
    void Admin(const std::vector<std::string>& arguments) {
        std::string command = Quoted(LANEFALL_API_BINARY) + " admin";
        for (const auto& argument : arguments) command += " " + Quoted(argument);
        command += " --data-dir " + Quoted(server.dataDir().string()) + " > /dev/null";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    }
    // Opens a popup with its button on the main page and waits until it takes input.
    void Open(const std::string& button, const std::string& popup) {
        Tap("MainPage", button);
        ASSERT_TRUE(Ready(popup)) << popup;
    }
    engine::Transform& Group(const std::string& popup, const std::string& part) { return *Part(popup, part).transform(); }
    static std::string TextUnder(engine::Transform& row, const char* path) {
        engine::Transform* found = row.Find(path);
        if (!found) throw std::runtime_error(std::string("no ") + path + " under " + row.gameObject()->name());
        auto* text = found->gameObject()->GetComponent<engine::Text>();
        if (!text) throw std::runtime_error(std::string(path) + " has no Text");
        return text->visibleText();
    }
    static bool ActiveUnder(engine::Transform& row, const char* path) {
        engine::Transform* found = row.Find(path);
        if (!found) throw std::runtime_error(std::string("no ") + path + " under " + row.gameObject()->name());
        return found->gameObject()->activeSelf();
    }

private:
    static std::string Quoted(const std::string& text) {
        std::string quoted = "'";
        for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return quoted + "'";
    }
};

}  // namespace Quillmoor::Lanefall::test
