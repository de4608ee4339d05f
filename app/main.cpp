// gunrail: parses the command line, runs the app and returns its exit code. Nothing escapes as a crash:
// anything thrown ends the program with exit code 2 and one line.
#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "game/GameTypes.h"
#include "game/autoplay/AutoPlayer.h"

#include <exception>
#include <iostream>

int main(int argc, char** argv) {
    try {
        const engine::CommandLineResult parsed = engine::parseCommandLine(argc, argv);
        if (!parsed.run) {
            (parsed.exitCode == 0 ? std::cout : std::cerr) << parsed.message << "\n";
            return parsed.exitCode;
        }
        engine::AppSetup setup;
        setup.registerTypes = [] { game::registerGameTypes(); };
        setup.startAutoplay = [] { game::AutoPlayer::start(); };
        return engine::runApp(parsed.options, setup, std::cout, std::cerr);
    } catch (const std::exception& e) {
        std::cerr << "gunrail: " << engine::Log::oneLine(e.what()) << "\n";
    } catch (...) {
        std::cerr << "gunrail: stopped by an unknown error\n";
    }
    return 2;
}
