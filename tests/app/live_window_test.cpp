// The real game in a window on a virtual X display: real key presses and mouse clicks (xdotool) reach it, and the
// picture on the screen answers them.

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;

/// A child process, ended with SIGTERM when dropped.
class Child {
public:
    Child(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv) {
        std::vector<char*> argv, envp;
        for (const auto& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        env_ = extraEnv;
        // Ours come first: the first of two settings of one name is the one read.
        for (char** e = environ; *e; ++e)
            env_.emplace_back(*e);
        for (auto& e : env_)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        if (posix_spawnp(&pid_, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) pid_ = 0;
    }
    ~Child() {
        if (pid_ > 0 && !waited_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    bool started() const { return pid_ > 0; }
    /// Still running (not yet exited).
    bool Running() {
        if (pid_ <= 0 || waited_) return false;
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == 0) return true;
        waited_ = true;
        return false;
    }
    /// Asks it to stop and returns its exit code (-1 if a signal ended it).
    int Stop() {
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
        waited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_ = 0;
    bool waited_ = false;
    std::vector<std::string> env_;
};

std::string Output(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (fgets(buffer, sizeof buffer, pipe))
            out += buffer;
        pclose(pipe);
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == ' '))
        out.pop_back();
    return out;
}

bool Installed(const char* program) {
    return !Output(std::string("command -v ") + program).empty();
}

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;

    /// Sum of differences over a rectangle, in 0..255 a channel.
    long Difference(const Picture& other, int x0, int y0, int x1, int y1) const {
        long sum = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                for (int c = 0; c < 3; ++c) {
                    size_t i = (size_t(y) * size_t(width) + size_t(x)) * 3 + size_t(c);
                    sum += std::labs(long(rgb[i]) - long(other.rgb[i]));
                }
        return sum;
    }
};

/// Whether the display's lock file names a process that still runs.
bool HeldByALiveServer(const fs::path& lock) {
    FILE* f = std::fopen(lock.c_str(), "r");
    if (!f) return false;
    long pid = 0;
    bool read = std::fscanf(f, "%ld", &pid) == 1;
    std::fclose(f);
    return !read || pid <= 0 || kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

class LiveWindow : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* tool : {"Xvfb", "xdotool", "import"})
            if (!Installed(tool)) GTEST_SKIP() << tool << " is not installed";
        folder_ = fs::temp_directory_path() / ("zorv-live-" + std::to_string(getpid()));
        fs::create_directories(folder_);
        // A display number nobody holds: another run may have one. A lock left by a server that died is free
        // (the new server clears it), so killed runs cannot use the numbers up.
        for (int attempt = 0, number = 200 + getpid() % 700; attempt < 32 && !xvfb_; ++attempt, ++number) {
            const std::string lock = "/tmp/.X" + std::to_string(number) + "-lock";
            if (HeldByALiveServer(lock)) continue;
            std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
            std::error_code ec;
            fs::remove(lock, ec);  // what a dead server left, so that the new socket tells when it is up
            fs::remove(socket, ec);
            display_ = ":" + std::to_string(number);
            auto server = std::make_unique<Child>(
                std::vector<std::string>{"Xvfb", display_, "-screen", "0", "640x360x24", "-nolisten", "tcp"},
                std::vector<std::string>{});
            for (int i = 0; i < 200 && server->Running() && !fs::exists(socket); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            if (server->Running() && fs::exists(socket)) xvfb_ = std::move(server);
        }
        ASSERT_TRUE(xvfb_) << "the virtual display did not start";
    }
    void TearDown() override {
        game_.reset();
        xvfb_.reset();
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }

    std::string X(const std::string& args) { return Output("DISPLAY=" + display_ + " " + args + " 2>/dev/null"); }

    Picture Shot(const char* keep = nullptr) {
        std::string file = (folder_ / "screen.png").string();
        X("import -window root " + file);
        if (const char* shots = std::getenv("ZORV_SHOTS"); shots && keep)
            fs::copy_file(file, fs::path(shots) / keep, fs::copy_options::overwrite_existing);
        Picture p;
        int channels = 0;
        unsigned char* data = stbi_load(file.c_str(), &p.width, &p.height, &channels, 3);
        if (data) {
            p.rgb.assign(data, data + size_t(p.width) * size_t(p.height) * 3);
            stbi_image_free(data);
        }
        return p;
    }

    /// Takes pictures until the rectangle differs from `before`, for up to 30 s (a loaded machine draws slowly in
    /// software); the last one taken.
    Picture UntilChanged(const Picture& before, int x0, int y0, int x1, int y1) {
        Picture now;
        for (int i = 0; i < 300; ++i) {
            now = Shot();
            if (now.width == before.width && now.Difference(before, x0, y0, x1, y1) > 2000) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return now;
    }

    std::string display_;
    fs::path folder_;
    std::unique_ptr<Child> xvfb_, game_;
};

TEST_F(LiveWindow, KeysAndClicksReachTheGameAndThePictureAnswers) {
    fs::path zorv = fs::read_symlink("/proc/self/exe").parent_path() / "zorv";
    ASSERT_TRUE(fs::exists(zorv)) << zorv;
    game_ = std::make_unique<Child>(
        std::vector<std::string>{zorv.string(), "--scene", "UiProving", "--size", "640x360", "--profile",
                                 (folder_ / "profile").string()},
        std::vector<std::string>{"DISPLAY=" + display_, "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy"});
    ASSERT_TRUE(game_->started());
    std::string window = X("timeout 30 xdotool search --sync --onlyvisible --name 'Zorv City'");
    ASSERT_FALSE(window.empty()) << "no game window appeared";
    window = window.substr(0, window.find('\n'));
    X("xdotool windowmove " + window + " 0 0 windowfocus --sync " + window);

    // The status line at the top of the canvas reads "waiting"; the yellow Play button is left of the middle.
    const int top = 10, bottom = 45, left = 180, right = 460;
    Picture waiting;
    for (int i = 0; i < 300; ++i) {
        waiting = Shot();
        if (waiting.width == 640) {
            const unsigned char* play = &waiting.rgb[(size_t(180) * 640 + 192) * 3];
            if (play[0] > 200 && play[1] > 150 && play[2] < 100) break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_EQ(waiting.width, 640);
    Shot("live-waiting.png");

    X("xdotool key Return");  // the Play button's key
    Picture clicked = UntilChanged(waiting, left, top, right, bottom);
    EXPECT_GT(clicked.Difference(waiting, left, top, right, bottom), 2000) << "Return pressed Play";

    X("xdotool mousemove 448 180 click 1");  // on Reset
    Picture reset = UntilChanged(clicked, left, top, right, bottom);
    EXPECT_GT(reset.Difference(clicked, left, top, right, bottom), 2000) << "a click on Reset";
    Shot("live-reset.png");

    EXPECT_EQ(game_->Stop(), 0) << "a clean exit when asked to stop";
}

TEST(GameWindow, NoDisplayOrNoGlesThreeIsOneClearLineAndExitOne) {
    fs::path zorv = fs::read_symlink("/proc/self/exe").parent_path() / "zorv";
    struct Case {
        const char* env;
        const char* says;
    } cases[] = {
        {"env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", "No display"},
        {"env SDL_VIDEODRIVER=offscreen MESA_GLES_VERSION_OVERRIDE=2.0", "OpenGL ES 3.0 is not available"},
    };
    for (const Case& c : cases) {
        std::string out = Output(std::string(c.env) + " SDL_AUDIODRIVER=dummy " + zorv.string() +
                                 " --scene UiProving 2>&1; echo \"exit=$?\"");
        EXPECT_NE(out.find(c.says), std::string::npos) << out;
        EXPECT_NE(out.find("exit=1"), std::string::npos) << out;
        EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << "one line, then the exit code: " << out;
    }
}

}  // namespace
