#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// Starting the built programs as a player would, and a scratch folder for their files.
namespace scenario {

namespace fs = std::filesystem;

/// A fresh folder, removed with everything in it.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "nightlatch-scenario-XXXXXX").string();
        _path = ::mkdtemp(pattern.data());
    }
    ~TempFolder() {
        std::error_code ignored;
        fs::remove_all(_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const fs::path& Path() const { return _path; }
    fs::path Write(const std::string& name, const std::string& text) const {
        std::ofstream(_path / name) << text;
        return _path / name;
    }

private:
    fs::path _path;
};

inline std::string ReadAll(const fs::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/// A started program whose standard output and error go to files in `folder`. `environment` holds NAME=VALUE
/// entries set for it over this process's own (an entry "NAME=" with nothing after it leaves NAME unset).
class Process {
public:
    Process(const std::string& program, const std::vector<std::string>& args, const fs::path& folder,
            const std::string& name = "run", const std::vector<std::string>& environment = {})
        : _out(folder / (name + ".out")), _err(folder / (name + ".err")) {
        std::vector<std::string> variables;
        const auto key = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
        for (char** at = environ; *at; ++at) {
            const std::string entry = *at;
            bool replaced = false;
            for (const std::string& given : environment)
                replaced = replaced || key(given) == key(entry);
            if (!replaced) variables.push_back(entry);
        }
        for (const std::string& given : environment)
            if (given.size() > key(given).size() + 1) variables.push_back(given);
        std::vector<char*> envp;
        for (std::string& variable : variables)
            envp.push_back(variable.data());
        envp.push_back(nullptr);
        std::vector<char*> argv;
        std::vector<std::string> all{program};
        all.insert(all.end(), args.begin(), args.end());
        for (std::string& arg : all)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, _out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, _err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (posix_spawn(&_pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) _pid = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Process() {
        if (_pid > 0 && !_reaped) {
            ::kill(_pid, SIGKILL);
            Wait();
        }
    }
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    bool Started() const { return _pid > 0; }
    void Signal(int signal) const { ::kill(_pid, signal); }
    /// The exit status, or 128 + the signal that ended it.
    int Wait() {
        if (_reaped) return _status;
        int status = 0;
        while (::waitpid(_pid, &status, 0) < 0 && errno == EINTR) {
        }
        _reaped = true;
        _status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return _status;
    }
    /// Whether it has ended (and is then reaped: Wait gives its status).
    bool Ended() {
        if (_reaped) return true;
        int status = 0;
        if (::waitpid(_pid, &status, WNOHANG) != _pid) return false;
        _reaped = true;
        _status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return true;
    }
    std::string Out() const { return ReadAll(_out); }
    std::string Err() const { return ReadAll(_err); }

private:
    pid_t _pid = -1;
    bool _reaped = false;
    int _status = -1;
    fs::path _out, _err;
};

}  // namespace scenario
