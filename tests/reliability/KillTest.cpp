// Kill test: runs the real gunrail binary on scripts that write stored settings, kills it with SIGKILL
// after a random number of completed writes, and checks that the settings file opens healthy with every
// completed write still there (or a later write of the same key).
//
//   kill_test GUNRAIL WORK_DIR SEED RUNS BUDGET_SECONDS [LANES]
//
// Each completed write is reported by the child as one line on stdout (a `get` after the `settings set`),
// which the script runner flushes; the parent reads the pipe and kills after the chosen report, so the
// kill lands while the next write is in flight. No sleeps: the pipe is the only synchronisation. Runs
// stop early when the time budget is spent, so the test stays bounded on slow (sanitizer) builds; the
// number of kills done is printed. LANES children (default 2) run at once, each in its own data
// directory, since most of a run is the child starting up.
#include "engine/storage/StoredSettings.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Write {
    std::string key;
    engine::SettingValue value;
};

std::string scriptValue(const engine::SettingValue& v) {
    if (auto* i = std::get_if<int>(&v)) return std::to_string(*i);
    if (auto* f = std::get_if<float>(&v)) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(*f));
        return buf;
    }
    return "\"" + std::get<std::string>(v) + "\"";
}

std::string describe(const engine::SettingValue& v) {
    return scriptValue(v);
}

/// A seeded run: writes over a few keys of this run (so keys are overwritten and "a later value" matters),
/// mixing ints, floats (exact halves) and strings.
std::vector<Write> planWrites(int run, std::uint64_t& rng) {
    auto next = [&rng](std::uint64_t bound) {
        rng = rng * 6364136223846793005ull + 1442695040888963407ull;
        return (rng >> 33) % bound;
    };
    const int count = 40 + static_cast<int>(next(160));
    std::vector<Write> writes;
    for (int i = 0; i < count; ++i) {
        const std::string key = "r" + std::to_string(run) + "k" + std::to_string(next(5));
        switch (next(3)) {
        case 0: writes.push_back({key, static_cast<int>(i * 7 + 1)}); break;
        case 1: writes.push_back({key, static_cast<float>(i) + 0.5f}); break;
        default: writes.push_back({key, "v" + std::to_string(i) + std::string(next(40), 'x')}); break;
        }
    }
    return writes;
}

std::string writeScript(const fs::path& file, const std::vector<Write>& writes) {
    std::ofstream out(file);
    out << "# writes stored settings, reporting each one once it is committed\n";
    for (std::size_t i = 0; i < writes.size(); ++i) {
        out << "settings set \"" << writes[i].key << "\" " << scriptValue(writes[i].value) << "\n";
        out << "set GameConstants.levelNo " << (i + 1) << "\n";
        out << "get GameConstants.levelNo\n";
    }
    // Keeps the process alive until it is killed, in case the last report is the chosen one.
    out << "wait 1000000 frames\n";
    return file.string();
}

struct Child {
    pid_t pid = -1;
    int out = -1;
};

Child start(const std::string& gunrail, const std::string& script, const fs::path& dataDir, const fs::path& errFile) {
    // Close-on-exec, so a child never holds another lane's pipe; spawned rather than forked, so the
    // parent's (sanitizer-sized) address space is not copied for every run.
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const std::string dir = dataDir.string();
    const char* argv[] = {gunrail.c_str(), "--headless", "--script", script.c_str(),
                          "--data-dir", dir.c_str(), "--seed", "1", nullptr};
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, gunrail.c_str(), &actions, nullptr, const_cast<char* const*>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (failed != 0) {
        close(fds[0]);
        return {};
    }
    return {pid, fds[0]};
}

/// Takes the whole lines in `pending`, counting the reports; false when a report comes out of order.
bool takeReports(std::string& pending, int& seen) {
    static const std::string mark = "GameConstants.levelNo = ";
    std::size_t nl;
    while ((nl = pending.find('\n')) != std::string::npos) {
        const std::string line = pending.substr(0, nl);
        pending.erase(0, nl + 1);
        if (line.rfind(mark, 0) == 0) {
            const int index = std::atoi(line.c_str() + mark.size());
            if (index != seen + 1) {
                std::cerr << "report out of order: " << line << "\n";
                return false;
            }
            seen = index;
        }
    }
    return true;
}

std::string tail(const fs::path& file) {
    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return text.size() > 2000 ? text.substr(text.size() - 2000) : text;
}

/// One child at a time in a data directory of its own, with the values its earlier runs left there.
struct Lane {
    fs::path dir;
    fs::path dataDir;
    // Values every earlier run in this data directory left behind: they must survive later kills too.
    std::map<std::string, engine::SettingValue> kept;
    int runsHere = 0;
    // The run in flight.
    bool busy = false;
    int run = 0;
    std::vector<Write> writes;
    int reports = 0;
    int seen = 0;
    std::string pending;
    Child child;
};

/// After a kill: the store opens healthy, each key reported written holds that value or a later one of
/// the run, and every value of earlier runs is still there.
bool checkAfterKill(Lane& lane) {
    const int run = lane.run;
    engine::SettingsOptions options;
    options.damagedStamp = [] { return std::string("kill-test"); };
    engine::SettingsStore store(lane.dataDir, options);
    bool ok = store.persistent() && store.healthy();
    if (!ok) std::cerr << "run " << run << ": the store did not open healthy\n";
    for (const auto& entry : fs::directory_iterator(lane.dataDir))
        if (entry.path().filename().string().rfind("settings.db.damaged", 0) == 0) {
            std::cerr << "run " << run << ": the file was found damaged\n";
            ok = false;
        }
    const std::vector<Write>& writes = lane.writes;
    std::map<std::string, std::size_t> lastReported;
    for (int i = 0; i < lane.seen; ++i) lastReported[writes[static_cast<std::size_t>(i)].key] = static_cast<std::size_t>(i);
    for (const auto& [key, from] : lastReported) {
        const std::optional<engine::SettingValue> got = store.get(key);
        bool found = false;
        for (std::size_t j = from; j < writes.size() && !found; ++j)
            found = writes[j].key == key && got && *got == writes[j].value;
        if (!found) {
            std::cerr << "run " << run << ": '" << key << "' holds "
                      << (got ? describe(*got) : std::string("nothing")) << ", expected "
                      << describe(writes[from].value) << " or a later write\n";
            ok = false;
        }
    }
    for (const auto& [key, value] : lane.kept) {
        const std::optional<engine::SettingValue> got = store.get(key);
        if (!got || *got != value) {
            std::cerr << "run " << run << ": '" << key << "' from an earlier run was lost\n";
            ok = false;
        }
    }
    for (const auto& [key, value] : store.entries()) lane.kept[key] = value;
    return ok;
}

/// Kills the children still running when the test stops early, so none outlives it.
struct StopChildren {
    std::vector<Lane>& lanes;
    ~StopChildren() {
        for (Lane& lane : lanes)
            if (lane.busy) {
                kill(lane.child.pid, SIGKILL);
                close(lane.child.out);
                waitpid(lane.child.pid, nullptr, 0);
                lane.busy = false;
            }
    }
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 6 && argc != 7) {
        std::cerr << "usage: kill_test GUNRAIL WORK_DIR SEED RUNS BUDGET_SECONDS [LANES]\n";
        return 2;
    }
    const std::string gunrail = argv[1];
    const fs::path work = argv[2];
    std::uint64_t rng = std::strtoull(argv[3], nullptr, 10) * 0x9E3779B97F4A7C15ull + 1;
    const int runs = std::atoi(argv[4]);
    const double budget = std::atof(argv[5]);
    // Children run side by side, each in its own data directory: most of a run is the child starting
    // up, so lanes multiply the kills a time budget allows.
    const int laneCount = argc == 7 ? std::max(1, std::atoi(argv[6])) : 2;
    std::signal(SIGPIPE, SIG_IGN);

    fs::remove_all(work);
    std::vector<Lane> lanes(static_cast<std::size_t>(laneCount));
    for (std::size_t i = 0; i < lanes.size(); ++i) {
        lanes[i].dir = work / ("lane" + std::to_string(i));
        lanes[i].dataDir = lanes[i].dir / "data";
        fs::create_directories(lanes[i].dir);
    }
    const StopChildren stopChildren{lanes};

    const auto began = std::chrono::steady_clock::now();
    auto spent = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count(); };
    int started = 0;
    int kills = 0;
    for (;;) {
        // Idle lanes start the next run, until the run count or the time budget is spent.
        for (Lane& lane : lanes) {
            if (lane.busy || started >= runs || (started > 0 && spent() > budget)) continue;
            const int run = started++;
            std::uint64_t pick = rng;
            lane.writes = planWrites(run, rng);
            pick = pick * 2862933555777941757ull + 3037000493ull;
            // Every third run of a lane starts with no settings file at all.
            if (lane.runsHere++ % 3 == 0) {
                fs::remove_all(lane.dataDir);
                lane.kept.clear();
            }
            lane.run = run;
            lane.reports = 1 + static_cast<int>((pick >> 33) % lane.writes.size());
            lane.seen = 0;
            lane.pending.clear();
            const std::string script = writeScript(lane.dir / "writes.script", lane.writes);
            lane.child = start(gunrail, script, lane.dataDir, lane.dir / "child.err");
            if (lane.child.pid < 0) {
                std::cerr << "cannot start " << gunrail << "\n";
                return 1;
            }
            lane.busy = true;
        }
        std::vector<pollfd> fds;
        std::vector<Lane*> polled;
        for (Lane& lane : lanes)
            if (lane.busy) {
                fds.push_back({lane.child.out, POLLIN, 0});
                polled.push_back(&lane);
            }
        if (fds.empty()) break;
        if (poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) continue;
            std::cerr << "poll failed: " << std::strerror(errno) << "\n";
            return 1;
        }
        for (std::size_t i = 0; i < fds.size(); ++i) {
            if (fds[i].revents == 0) continue;
            Lane& lane = *polled[i];
            char buf[4096];
            const ssize_t n = read(lane.child.out, buf, sizeof buf);
            bool inOrder = true;
            if (n > 0) {
                lane.pending.append(buf, static_cast<std::size_t>(n));
                inOrder = takeReports(lane.pending, lane.seen);
                if (inOrder && lane.seen < lane.reports) continue;
            }
            // The chosen report has arrived (the next write is in flight), or the child stopped early.
            const bool reached = inOrder && lane.seen >= lane.reports;
            kill(lane.child.pid, SIGKILL);
            close(lane.child.out);
            int status = 0;
            waitpid(lane.child.pid, &status, 0);
            lane.busy = false;
            if (!reached) {
                std::cerr << "run " << lane.run << ": the child stopped after " << lane.seen << " of "
                          << lane.reports << " reports (status " << status << ")\n"
                          << tail(lane.dir / "child.err");
                return 1;
            }
            ++kills;
            if (!checkAfterKill(lane)) return 1;
        }
    }
    char took[32];
    std::snprintf(took, sizeof took, "%.1f", spent());
    std::cout << "kill test: " << kills << " kills of " << runs << " planned in " << took << " s (" << laneCount
              << " lanes), every completed write kept" << (kills < runs ? "; stopped by the time budget" : "")
              << "\n";
    return kills > 0 ? 0 : 1;
}
