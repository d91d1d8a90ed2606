/*
 * Takes the program from its command line to an exit code. ParseCommandLine() turns the arguments
 * into LaunchOptions or an error text; RunLauncher() then checks the password, the configuration
 * path, the script and the event log before it builds the engine, creates the App with the options
 * and loads the main scene. A plain run is left to the engine's own loop; a training match, a
 * script or an event log makes the launcher drive the frames itself, stepping the automatic player
 * and the script after each one. How that loop ended decides the output and the exit code.
 */
#include "game/Launcher.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>

#include "game/App.h"
#include "game/GameTypes.h"
#include "game/Gameplay/Simulation/AutoMatchRunner.h"
#include "game/Gameplay/Simulation/MatchLog.h"
#include "game/Managers/Interfaces/IUIManager.h"
#include "game/Script/ScriptInput.h"
#include "game/Script/ScriptParser.h"
#include "game/Script/ScriptRunner.h"
#include "game/Settings/Settings.h"
#include "engine/Engine.h"
#include "engine/backends/headless/ScriptedInput.h"
#include "engine/backends/sdl/SdlInput.h"
#include "engine/core/Log.h"

namespace Quillmoor::Lanefall {

namespace fs = std::filesystem;

std::string Usage() {
    return "usage: lanefall [options]\n"
           "  --headless            no window and no audio device (null renderer, scripted input)\n"
           "  --frames N            run N frames, then shut down cleanly\n"
           "  --seed S              seed of the game's random source\n"
           "  --fixed-step SECONDS  advance time by a fixed step per frame, unpaced (deterministic runs)\n"
           "  --data-dir DIR        persistent data folder (default: the user's data folder)\n"
           "  --config FILE         a game configuration used as if the API server had sent it\n"
           "  --screenshot FILE     after the last frame, write it as a PNG (needs the SDL renderer)\n"
           "  --training            start a training match as soon as the menu is up\n"
           "  --autoplay            play the training match automatically, then print the result as one\n"
           "                        JSON line and quit: offline with --config, otherwise against the API\n"
           "                        server, signed in with this desktop's game-services account\n"
           "  --pvp                 with --autoplay: play an online match instead (needs --email; finds an\n"
           "                        opponent through the room server, then prints the result line)\n"
           "  --email ADDRESS       the account of an online automatic match; its password is read from\n"
           "                        LANEFALL_PASSWORD; an unknown account is signed up first\n"
           "  --events FILE         write the events of every match the run plays as JSON lines\n"
           "  --watch               the automatic training match in a window (implies --autoplay)\n"
           "  --language en|ru      the language of the texts (default: en)\n"
           "  --script FILE         drive the screens by a script of steps, one a line (taps, typing, keys,\n"
           "                        checks, waits, screenshots, dumps), then quit; exit 1 at the first\n"
           "                        failing step (script:LINE: ...), 2 when the script does not parse\n"
           "  --help                this text\n";
}

// Reads the arguments from left to right and stops at the first bad one. Combinations are checked
// after the loop, when all options are known, so their order on the command line does not matter.
// The result holds either options or an error; a repeated option keeps its last value.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
    LaunchOptions o;
    auto fail = [](std::string e) { return ParsedCommandLine{std::nullopt, std::move(e)}; };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](const char* name) -> std::optional<std::string> {
            if (i + 1 >= args.size()) return std::nullopt;
            (void)name;
            // Moving the index here keeps the loop from reading the value as an option. The value
            // is taken as it stands: "--config --watch" makes "--watch" the file name.
            return args[++i];
        };
        // The whole text has to be used up: "12" passes, while "12x" and, for a whole number,
        // "1.5" leave characters behind and are refused.
        auto number = [](const std::string& text, auto& out) {
            std::istringstream s(text);
            s >> out;
            return !s.fail() && s.eof();
        };
        if (a == "--headless") o.headless = true;
        else if (a == "--training") o.training = true;
        else if (a == "--autoplay") o.autoplay = true;
        else if (a == "--watch") o.watch = true;
        else if (a == "--pvp") o.pvp = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--frames" || a == "--seed" || a == "--fixed-step" || a == "--data-dir" || a == "--config" || a == "--screenshot" ||
                 a == "--events" || a == "--language" || a == "--script" || a == "--email") {
            auto v = value(a.c_str());
            if (!v) return fail(a + " needs a value");
            if (a == "--frames") {
                if (!number(*v, o.frames) || o.frames < 0) return fail("--frames wants a whole number >= 0, not '" + *v + "'");
            } else if (a == "--seed") {
                if (!number(*v, o.seed)) return fail("--seed wants a whole number, not '" + *v + "'");
            } else if (a == "--fixed-step") {
                if (!number(*v, o.fixedStep) || o.fixedStep <= 0 || o.fixedStep > 1) return fail("--fixed-step wants seconds in (0, 1], not '" + *v + "'");
            } else if (a == "--language") {
                if (*v == "en") o.language = Common::Language::English;
                else if (*v == "ru") o.language = Common::Language::Russian;
                else return fail("--language wants en or ru, not '" + *v + "'");
            } else if (a == "--data-dir") o.dataDir = *v;
            else if (a == "--config") o.config = *v;
            else if (a == "--events") o.events = *v;
            else if (a == "--script") o.script = *v;
            else if (a == "--email") o.email = *v;
            else o.screenshot = *v;
        } else {
            return fail("unknown option '" + a + "'");
        }
    }
    // Stands before the --pvp check so that the implied --autoplay counts there: --watch with
    // --pvp and --email passes without --autoplay being written out.
    if (o.watch) {
        if (o.headless) return fail("--watch shows a window; it cannot be combined with --headless");
        o.autoplay = true;
    }
    if (o.pvp) {
        if (!o.autoplay) return fail("--pvp plays the automatic online match: it needs --autoplay");
        if (o.config) return fail("--pvp plays against the API and room servers: it cannot be combined with --config");
        if (!o.email) return fail("--pvp needs --email");
    } else if (o.email) {
        return fail("--email is the account of --pvp");
    }
    // RunLauncher() creates the automatic player only when training is set, also for an online
    // match, so --autoplay has to turn it on.
    if (o.autoplay) o.training = true;
    return {o, ""};
}

// LANEFALL_RESOURCES replaces the built-in folders instead of adding to them. Its order is kept
// and empty entries are dropped: "/a::/b" gives /a and /b.
std::vector<fs::path> DefaultResourceRoots() {
    std::vector<fs::path> roots;
    if (const char* env = std::getenv("LANEFALL_RESOURCES"); env && *env) {
        std::stringstream list(env);
        std::string item;
        while (std::getline(list, item, ':'))
            if (!item.empty()) roots.emplace_back(item);
        return roots;
    }
    roots.emplace_back(LANEFALL_RESOURCES_DIR);
    roots.emplace_back(LANEFALL_GENERATED_DIR);
    return roots;
}

// The first variable that is set and not empty wins: XDG_DATA_HOME=/data gives /data/lanefall,
// otherwise HOME=/h gives /h/.local/share/lanefall. The current folder is the last resort. The
// path is only put together here; nothing is created.
fs::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "lanefall";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/lanefall";
    return fs::current_path() / "lanefall-data";
}

namespace {
// The script's steps, read before the engine starts; false when the file cannot be read or parsed
// (the message names the line).
bool ReadScript(const fs::path& file, std::vector<ScriptStep>& steps, std::string& error, int& code) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read the script " + file.string();
        // 1 stands for a file that cannot be read, 2 for a text that does not parse; RunLauncher()
        // returns it as the exit code.
        code = 1;
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    ScriptParser::Result parsed = ScriptParser::Parse(text.str());
    if (!parsed.error.empty()) {
        error = parsed.error;
        code = 2;
        return false;
    }
    steps = std::move(parsed.steps);
    return true;
}

// Asked before the engine is set up, because a screenshot step rules out the headless renderer
// just as --screenshot does.
bool TakesScreenshots(const std::vector<ScriptStep>& steps) {
    for (const ScriptStep& step : steps)
        if (step.command == ScriptStep::Command::Screenshot) return true;
    return false;
}

// Lays the script's input over the engine's own source: a new source of the same kind takes the
// installed one's place (the engine owns its source and gives it up only to a replacement).
ScriptInput& InstallScriptInput(engine::Engine& engine) {
    std::unique_ptr<engine::IInputSource> source;
    if (dynamic_cast<engine::SdlInput*>(&engine.inputSource())) source = std::make_unique<engine::SdlInput>();
    else source = std::make_unique<engine::ScriptedInput>();
    auto input = std::make_unique<ScriptInput>(std::move(source));
    // Taken before the move, as the pointer is empty afterwards; the reference holds only as long
    // as the engine keeps this source.
    ScriptInput& installed = *input;
    engine.SetInputSource(std::move(input));
    return installed;
}

// Both functions look the App up on every call, so a script step made while there is no App gets a
// null screen or an empty list.
ScreenLookup AppScreens() {
    return {[](const std::string& screen) { return App::HasInstance() ? App::Get<IUIManager>().ScreenRoot(screen) : nullptr; },
            [] { return App::HasInstance() ? App::Get<IUIManager>().ActiveScreens() : std::vector<std::string>{}; }};
}
}  // namespace

// Exit codes: 2 for a command line, password or script text that cannot be used, 1 for a file or
// run that failed, otherwise 0.
int RunLauncher(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    ParsedCommandLine parsed = ParseCommandLine(args);
    if (!parsed.options) {
        std::cerr << "lanefall: " << parsed.error << "\n" << Usage();
        return 2;
    }
    const LaunchOptions& o = *parsed.options;
    const char* password = std::getenv("LANEFALL_PASSWORD");
    if (o.pvp && (!password || !*password)) {
        std::cerr << "lanefall: --pvp signs in with the password in the environment variable LANEFALL_PASSWORD, which is not set\n";
        return 2;
    }
    if (o.help) {
        std::cout << Usage();
        return 0;
    }
    if (o.config && !fs::is_regular_file(*o.config)) {
        std::cerr << "lanefall: the configuration file " << o.config->string() << " does not exist\n";
        return 1;
    }
    std::vector<ScriptStep> steps;
    if (o.script) {
        std::string error;
        int code = 0;
        if (!ReadScript(*o.script, steps, error, code)) {
            // A parse error names its own place in the script, so it is printed without the
            // program's name.
            std::cerr << (code == 2 ? "" : "lanefall: ") << error << "\n";
            return code;
        }
    }

    engine::EngineOptions e;
    // A screenshot needs pixels, so it always goes through the SDL renderer (offscreen without a display).
    e.headless = o.headless && !o.screenshot && !TakesScreenshots(steps);
    // Without a display SDL still draws, into a window nobody sees: the dummy video driver with the
    // software renderer needs no GL stack at all.
    if (!e.headless && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "dummy", 0);
    e.fixedStep = o.fixedStep;
    e.seed = o.seed;
    e.dataDir = o.dataDir ? *o.dataDir : DefaultDataDir();
    e.resourceRoots = DefaultResourceRoots();

    // Declared before the engine and the log so that it is destroyed after them: the log keeps a
    // pointer to it and writes to it during the run.
    std::ofstream events;
    if (o.events) {
        events.open(*o.events, std::ios::binary | std::ios::trunc);
        if (!events) {
            std::cerr << "lanefall: cannot write the event log " << o.events->string() << "\n";
            return 1;
        }
    }
    // An offline run has no server to probe: the probe would report the network lost and cancel the match.
    if (o.autoplay && o.config) Settings::Set("connectivityCheckUrl", "");

    try {
        engine::Engine engine(e);
        RegisterGameTypes(engine.world());
        // The App is built here, before the scene's MainApp boots it, so it holds the run's options.
        App::Create(o);
        engine.world().LoadScene("Main");
        int code = 0;
        if (o.training || o.script || o.events) {
            // One log for the whole run, whoever plays: attached as soon as the App's battle
            // controllers are up, long before a match can be registered.
            std::unique_ptr<MatchLog> log;
            // Declared after the log, so it is destroyed first and does not outlive the log lent
            // to it.
            std::optional<AutoMatchRunner> runner;
            if (o.training) {
                // --autoplay picks one of three ways: offline with --config, signed in by e-mail
                // with --pvp, otherwise signed in through the game services. With --training alone
                // none of them is switched on.
                runner.emplace(nullptr, o.autoplay && o.config.has_value());
                runner->SignInThroughGameServices(o.autoplay && !o.config && !o.pvp);
                if (o.pvp) {
                    runner->SignInWithEmail(*o.email, password);
                    runner->PlayOnline(true);
                }
            }
            std::optional<ScriptRunner> script;
            if (o.script)
                script.emplace(engine.world(), steps, AppScreens(), InstallScriptInput(engine),
                               [&engine](const std::string& file, std::string& error) {
                                   if (engine.renderer().Screenshot(file)) return true;
                                   error = "the renderer did not write it";
                                   return false;
                               });
            std::int64_t frames = 0;
            // An automatic match against the server gives up when it cannot begin (no server, a
            // refused account): a person would see the notice, nobody watches this run.
            const auto startDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
            // The limit is tested before the frame is run, so --frames 100 runs at most 100 frames
            // and 0 sets no limit. RunFrame() returning false ends the run as well.
            while ((o.frames == 0 || frames < o.frames) && engine.RunFrame()) {
                ++frames;
                // Applies to an automatic run against the server while its match has not started;
                // a started match may last longer than 120 s. The steady clock is not moved by
                // changes of the system time.
                if (runner && o.autoplay && !o.config && !runner->Started() && std::chrono::steady_clock::now() > startDeadline) {
                    std::cerr << "lanefall: the automatic match did not begin within 120 s: is the API server at "
                              << Settings::Get("apiEndpointUrl") << " up?\n";
                    code = 1;
                    break;
                }
                // Tried after each frame until the controllers exist, and before Step(), so the
                // runner has the log in the same frame. A log is made even without --events, since
                // the result line comes from its summary.
                if (!log && MatchLog::CanAttach()) {
                    log = std::make_unique<MatchLog>(o.events ? &events : nullptr);
                    if (runner) runner->UseLog(log.get());
                }
                if (runner && runner->Step()) break;
                if (script && script->Step() != ScriptRunner::State::Running) break;
            }
            // A script that failed, or was still running when the run ended, gives exit code 1. It
            // may stay unfinished only when the automatic match finished and so ended the run.
            if (script && script->state() == ScriptRunner::State::Failed) {
                std::cerr << script->Error() << "\n";
                code = 1;
            } else if (script && script->state() == ScriptRunner::State::Running && !(runner && runner->Finished())) {
                std::cerr << "script:" << script->CurrentLine() << ": the run ended after " << frames << " frames, before this step was done\n";
                code = 1;
            }
            if (runner && o.autoplay && runner->Finished()) {
                std::cout << runner->Log()->Summary().dump() << std::endl;
            } else if (runner && !runner->ConfigError().empty()) {
                std::cerr << "lanefall: " << runner->ConfigError() << "\n";
                code = 1;
            } else if (runner && o.autoplay && !o.watch && !script) {
                // Not reached with --watch or a script: such a run may stop before the match is
                // over without counting as failed here.
                std::cerr << "lanefall: the match did not finish within " << frames << " frames\n";
                code = 1;
            }
        } else {
            engine.Run(o.frames);
        }
        // Taken while the engine and its renderer are still alive, and before the quit message is
        // sent, so that it comes from the last frame.
        if (o.screenshot && !engine.renderer().Screenshot(o.screenshot->string())) {
            std::cerr << "lanefall: could not write the screenshot " << o.screenshot->string() << "\n";
            code = 1;
        }
        // Sent after a failed run with code 1 as well, and before the engine is destroyed at the
        // end of the block. An exception skips it.
        engine.world().SendApplicationQuit();
        return code;
    } catch (const std::exception& error) {
        std::cerr << "lanefall: " << error.what() << "\n";
        return 1;
    }
}

}  // namespace Quillmoor::Lanefall
