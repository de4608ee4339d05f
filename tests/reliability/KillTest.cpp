// Kill test: runs the real gunrail binary on scripts that write stored settings, kills it with SIGKILL
// after a random number of completed writes, and checks that the settings file opens healthy with every
// completed write still there (or a later write of the same key).
//
//   kill_test GUNRAIL WORK_DIR SEED RUNS BUDGET_SECONDS
//
// Each completed write is reported by the child as one line on stdout (a `get` after the `settings set`),
// which the script runner flushes; the parent reads the pipe and kills after the chosen report, so the
// kill lands while the next write is in flight. No sleeps: the pipe is the only synchronisation. Runs
// stop early when the time budget is spent, so the test stays bounded on slow (sanitizer) builds; the
// number of kills done is printed.
#include "engine/storage/StoredSettings.h"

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
    int fds[2];
    if (pipe(fds) != 0) return {};
    const pid_t pid = fork();
    if (pid < 0) return {};
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (err >= 0) dup2(err, STDERR_FILENO);
        close(fds[0]);
        close(fds[1]);
        const std::string dir = dataDir.string();
        const char* argv[] = {gunrail.c_str(), "--headless", "--script", script.c_str(),
                              "--data-dir", dir.c_str(), "--seed", "1", nullptr};
        execv(gunrail.c_str(), const_cast<char* const*>(argv));
        _exit(127);
    }
    close(fds[1]);
    return {pid, fds[0]};
}

/// Reads whole lines from the pipe until `reports` report lines have arrived; false at end of file.
bool readReports(int fd, int reports, int& seen) {
    std::string pending;
    char buf[4096];
    static const std::string mark = "GameConstants.levelNo = ";
    while (seen < reports) {
        const ssize_t n = read(fd, buf, sizeof buf);
        if (n <= 0) return false;
        pending.append(buf, static_cast<std::size_t>(n));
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
    }
    return true;
}

std::string tail(const fs::path& file) {
    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return text.size() > 2000 ? text.substr(text.size() - 2000) : text;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 6) {
        std::cerr << "usage: kill_test GUNRAIL WORK_DIR SEED RUNS BUDGET_SECONDS\n";
        return 2;
    }
    const std::string gunrail = argv[1];
    const fs::path work = argv[2];
    std::uint64_t rng = std::strtoull(argv[3], nullptr, 10) * 0x9E3779B97F4A7C15ull + 1;
    const int runs = std::atoi(argv[4]);
    const double budget = std::atof(argv[5]);
    std::signal(SIGPIPE, SIG_IGN);

    fs::remove_all(work);
    fs::create_directories(work);
    const fs::path dataDir = work / "data";
    // Values every earlier run in this data directory left behind: they must survive later kills too.
    std::map<std::string, engine::SettingValue> kept;

    const auto began = std::chrono::steady_clock::now();
    int kills = 0;
    for (int run = 0; run < runs; ++run) {
        const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        if (run > 0 && spent > budget) break;
        std::uint64_t pick = rng;
        const std::vector<Write> writes = planWrites(run, rng);
        pick = pick * 2862933555777941757ull + 3037000493ull;
        // Every third run starts with no settings file at all.
        if (run % 3 == 0) {
            fs::remove_all(dataDir);
            kept.clear();
        }
        const int reports = 1 + static_cast<int>((pick >> 33) % writes.size());
        const std::string script = writeScript(work / "writes.script", writes);
        const fs::path errFile = work / "child.err";
        Child child = start(gunrail, script, dataDir, errFile);
        if (child.pid < 0) {
            std::cerr << "cannot start " << gunrail << "\n";
            return 1;
        }
        int seen = 0;
        const bool reached = readReports(child.out, reports, seen);
        kill(child.pid, SIGKILL);
        close(child.out);
        int status = 0;
        waitpid(child.pid, &status, 0);
        if (!reached) {
            std::cerr << "run " << run << ": the child stopped after " << seen << " of " << reports
                      << " reports (status " << status << ")\n" << tail(errFile);
            return 1;
        }
        ++kills;

        engine::SettingsOptions options;
        options.damagedStamp = [] { return std::string("kill-test"); };
        engine::SettingsStore store(dataDir, options);
        bool ok = store.persistent() && store.healthy();
        if (!ok) std::cerr << "run " << run << ": the store did not open healthy\n";
        for (const auto& entry : fs::directory_iterator(dataDir))
            if (entry.path().filename().string().rfind("settings.db.damaged", 0) == 0) {
                std::cerr << "run " << run << ": the file was found damaged\n";
                ok = false;
            }
        // Each key must hold the value of its last reported write, or of a later write of the run.
        std::map<std::string, std::size_t> lastReported;
        for (int i = 0; i < seen; ++i) lastReported[writes[static_cast<std::size_t>(i)].key] = static_cast<std::size_t>(i);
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
        for (const auto& [key, value] : kept) {
            const std::optional<engine::SettingValue> got = store.get(key);
            if (!got || *got != value) {
                std::cerr << "run " << run << ": '" << key << "' from an earlier run was lost\n";
                ok = false;
            }
        }
        if (!ok) return 1;
        for (const auto& [key, value] : store.entries()) kept[key] = value;
    }
    std::cout << "kill test: " << kills << " kills, every completed write kept\n";
    return kills > 0 ? 0 : 1;
}
