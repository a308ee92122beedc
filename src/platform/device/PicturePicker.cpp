#include "platform/device/PicturePicker.h"

#include <atomic>
#include <optional>
#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "platform/image/ImageFile.h"
#else
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>
#endif

#include "platform/input/Input.h"
#include "platform/log/Log.h"

#ifndef __EMSCRIPTEN__
extern char** environ;
#endif

namespace engine {
namespace {

#ifdef __EMSCRIPTEN__

PickRefusal& Refusal() {
    static PickRefusal refusal;
    return refusal;
}

// The page's file input (page.js); the file comes back through PbPicturePicked.
class BrowserPicturePicker : public PicturePicker {
public:
    bool Open(const std::string& title, PickRefusal refused) override {
        Log::Info("device: asking for a picture (\"" + title + "\")");
        Refusal() = std::move(refused);
        EM_ASM({ Module.pickPicture($0); }, static_cast<double>(ImageLimits{}.maxFileBytes));
        return true;
    }
};

#else

struct Chooser {
    std::string program;
    std::vector<std::string> args;
};

std::string OnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    if (!path) return {};
    std::string folders = path;
    size_t start = 0;
    while (start <= folders.size()) {
        const size_t end = std::min(folders.find(':', start), folders.size());
        const std::string folder = folders.substr(start, end - start);
        if (!folder.empty()) {
            const std::string file = folder + "/" + name;
            if (access(file.c_str(), X_OK) == 0) return file;
        }
        start = end + 1;
    }
    return {};
}

// zenity (GNOME and most others) first, then kdialog (KDE). The arguments are fixed: the title is
// the game's own text, and nothing the player typed goes into them.
std::optional<Chooser> FindChooser(const std::string& title) {
    if (std::string zenity = OnPath("zenity"); !zenity.empty()) {
        return Chooser{
            zenity,
            {"--file-selection", "--title=" + title,
             "--file-filter=Pictures | *.png *.PNG *.jpg *.JPG *.jpeg *.JPEG *.gif *.GIF *.bmp *.BMP"}};
    }
    if (std::string kdialog = OnPath("kdialog"); !kdialog.empty()) {
        return Chooser{
            kdialog,
            {"--title", title, "--getopenfilename", ".", "image/png image/jpeg image/gif image/bmp"}};
    }
    return std::nullopt;
}

// Starts the chooser, then waits for it on a thread of its own so that the game keeps drawing
// behind the dialog; the file chosen is handed to the input as a dropped one. The thread only
// reads, waits and hands over: whatever needs saying is said here, on the main thread. A chooser
// still open when the game closes goes with it.
class DesktopPicturePicker : public PicturePicker {
public:
    ~DesktopPicturePicker() override {
        if (const pid_t child = open_->load(); child > 0) kill(child, SIGTERM);
    }

    bool Open(const std::string& title, PickRefusal) override {
        std::optional<Chooser> chooser = FindChooser(title);
        if (!chooser) {
            Log::Info("device: no file chooser here (neither zenity nor kdialog is installed)");
            return false;
        }
        if (open_->load() > 0) return true;
        int printed = -1;
        const pid_t child = Start(*chooser, printed);
        if (child < 0) return false;
        Log::Info("device: asking for a picture (\"" + title + "\") through " + chooser->program);
        open_->store(child);
        std::thread([child, printed, open = open_] {
            const std::optional<std::string> file = Wait(child, printed, *open);
            if (file) Input::InjectDroppedFile(*file);
        }).detach();
        return true;
    }

private:
    // The chooser's process id with its output's reading end in `printed`; -1 when it did not start.
    static pid_t Start(Chooser& chooser, int& printed) {
        int out[2];
        if (pipe2(out, O_CLOEXEC) != 0) {
            Log::Error(std::string("device: no pipe for the file chooser: ") + std::strerror(errno));
            return -1;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        // Toolkit warnings would only clutter the game's terminal.
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        std::vector<char*> argv{chooser.program.data()};
        for (std::string& arg : chooser.args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        pid_t child = -1;
        const int spawned =
            posix_spawn(&child, chooser.program.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        if (spawned != 0) {
            close(out[0]);
            Log::Error("device: " + chooser.program + " did not start: " + std::strerror(spawned));
            return -1;
        }
        printed = out[0];
        return child;
    }

    // The path the chooser printed, once it has ended; nothing when the player closed it.
    // The chooser's id leaves `open` before the chooser is reaped, so it never names another process.
    static std::optional<std::string> Wait(pid_t child, int printed, std::atomic<pid_t>& open) {
        std::string text;
        char buffer[4096];
        for (ssize_t got; (got = read(printed, buffer, sizeof buffer)) != 0;) {
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) break;
            text.append(buffer, static_cast<size_t>(got));
        }
        close(printed);
        open.store(0);
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || text.empty()) return std::nullopt;
        return text;
    }

    // The open chooser's process id, 0 while none is open.
    std::shared_ptr<std::atomic<pid_t> > open_ = std::make_shared<std::atomic<pid_t> >(0);
};

#endif

}  // namespace

std::unique_ptr<PicturePicker> PicturePicker::MakeDesktop() {
#ifdef __EMSCRIPTEN__
    return std::make_unique<BrowserPicturePicker>();
#else
    return std::make_unique<DesktopPicturePicker>();
#endif
}

}  // namespace engine

#ifdef __EMSCRIPTEN__

// The page's answer (page.js): the chosen file written at `path` in the game's memory, or, when it
// is larger than a picture may be, nothing written and only its name (in `path`) and size told.
extern "C" EMSCRIPTEN_KEEPALIVE void PbPicturePicked(const char* path, double bytes, int written) {
    if (written) {
        engine::Log::Info(std::string("device: the picture chosen is ") + path);
        engine::Input::InjectDroppedFile(path);
        return;
    }
    try {
        engine::CheckPictureFileSize(path, static_cast<std::uintmax_t>(bytes), engine::ImageLimits{});
    } catch (const engine::ImageImportError& e) {
        engine::Log::Error(std::string("device: ") + e.what());
        if (engine::Refusal()) engine::Refusal()(e.what());
    }
}

#endif
