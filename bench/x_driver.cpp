// Measures a program from outside, through the X server, side by side with the floor: start-up
// to the finished first frame, click to answer, idle CPU and resident memory. A figure is read
// the way a person sees it: from the window's content as the X server holds it.
//
//   bench-x-driver startup --runs N --program 'CMD' --floor 'CMD'
//   bench-x-driver clicks  --runs N --program 'CMD' --floor 'CMD'
//   bench-x-driver idle    --seconds S --program 'CMD' --floor 'CMD'
//   bench-x-driver settle  --program 'CMD' --floor 'CMD'    (each once, until its frame settles)
//
// DISPLAY names an X server without a window manager (Xvfb) whose screen is larger than the
// windows; QT_SCALE_FACTOR, if set, is handed to both commands, and positions are scaled by it.
// The program and the floor run in turn, one after the other, so both see the same machine; for
// the clicks in place both run at once, side by side, the floor at the screen's top right corner,
// and are clicked in turn.
// Each line printed is one figure: name, program median, floor median, median ratio, unit, runs.
// The laboratory's catalogues first: Xlib's macros (None, Bool, ...) would break them.
#include "scene/form2_catalogue.h"
#include "scene/scene.h"
#include "scene/small_windows.h"
#include "scene/windows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>


namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr milliseconds kWindowTimeout{20000};
constexpr milliseconds kAnswerTimeout{10000};
constexpr milliseconds kStartSettle{1500};   // no change this long: the start-up is over
constexpr milliseconds kClickSettle{400};    // the same after a click
constexpr milliseconds kHoverSettle{250};    // after moving onto an element
constexpr milliseconds kMemorySettle{300};   // before reading the resident memory
constexpr milliseconds kBetweenRuns{150};
constexpr double kTwipsPerPixel = lab::kTwipsPerPixel;

double msSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

double median(std::vector<double> v) {
    if (v.empty()) {
        return NAN;
    }
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

std::vector<std::string> splitWords(const std::string& command) {
    std::istringstream in(command);
    std::vector<std::string> words;
    for (std::string w; in >> w;) {
        words.push_back(w);
    }
    return words;
}

double scaleFactor() {
    const char* s = std::getenv("QT_SCALE_FACTOR");
    return s != nullptr && *s != '\0' ? std::atof(s) : 1.0;
}

// Resident memory of a process in kilobytes, or -1.
long residentKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::atol(line.c_str() + 6);
        }
    }
    return -1;
}

// User plus system CPU time of a process in seconds, or -1.
double cpuSeconds(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos) {
        return -1;
    }
    std::istringstream fields(text.substr(close + 2));
    std::vector<std::string> f;
    for (std::string w; fields >> w;) {
        f.push_back(w);
    }
    // After the name: state is field 3; utime and stime are fields 14 and 15.
    if (f.size() < 13) {
        return -1;
    }
    return (std::atof(f[11].c_str()) + std::atof(f[12].c_str())) /
           static_cast<double>(sysconf(_SC_CLK_TCK));
}

int g_xErrors = 0;
int countError(Display*, XErrorEvent*) {
    ++g_xErrors;
    return 0;
}

// Pixels of a window, the unused top byte cleared.
using Content = std::vector<std::uint32_t>;

class XSession {
public:
    XSession() {
        m_display = XOpenDisplay(nullptr);
        if (m_display == nullptr) {
            std::fprintf(stderr, "bench-x-driver: cannot open the display\n");
            std::exit(2);
        }
        XSetErrorHandler(countError);
        int error = 0;
        if (!XDamageQueryExtension(m_display, &m_damageEvent, &error)) {
            std::fprintf(stderr, "bench-x-driver: the X server has no DAMAGE extension\n");
            std::exit(2);
        }
        m_root = DefaultRootWindow(m_display);
        m_shmOffered = XShmQueryExtension(m_display) != 0;
        m_pidAtom = XInternAtom(m_display, "_NET_WM_PID", False);
        m_protocols = XInternAtom(m_display, "WM_PROTOCOLS", False);
        m_deleteWindow = XInternAtom(m_display, "WM_DELETE_WINDOW", False);
        XSelectInput(m_display, m_root, SubstructureNotifyMask);
        XSync(m_display, False);
    }
    ~XSession() {
        releaseShared();
        XCloseDisplay(m_display);
    }
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    // Starts a command with the display and scale of this session, its output thrown away.
    pid_t spawn(const std::vector<std::string>& argv) {
        drain();
        const pid_t pid = fork();
        if (pid == 0) {
            std::FILE* quiet = std::freopen("/dev/null", "w", stdout);
            quiet = std::freopen("/dev/null", "w", stderr);
            (void)quiet;
            setenv("QT_QPA_PLATFORM", "xcb", 1);
            std::vector<char*> args;
            for (const std::string& a : argv) {
                args.push_back(const_cast<char*>(a.c_str()));
            }
            args.push_back(nullptr);
            execvp(args[0], args.data());
            _exit(127);
        }
        return pid;
    }

    static void stop(pid_t pid) {
        kill(pid, SIGTERM);
        int status = 0;
        waitpid(pid, &status, 0);
    }

    // The next window of `pid` to be mapped, or 0 when none comes in time.
    Window waitForMap(pid_t pid, Clock::time_point deadline) {
        while (Clock::now() < deadline) {
            XEvent e;
            if (!nextEvent(e, deadline)) {
                break;
            }
            if (e.type == MapNotify && pidOf(e.xmap.window) == pid) {
                return e.xmap.window;
            }
        }
        return 0;
    }

    // The window's pixels, read through shared memory when the server offers it.
    Content grab(Window w) {
        XWindowAttributes a{};
        if (!XGetWindowAttributes(m_display, w, &a) || a.map_state != IsViewable) {
            return {};
        }
        XImage* image = sharedImage(a);
        const bool shared = image != nullptr &&
                            XShmGetImage(m_display, w, image, 0, 0, AllPlanes) != 0;
        if (!shared) {
            image = XGetImage(m_display, w, 0, 0, static_cast<unsigned>(a.width),
                              static_cast<unsigned>(a.height), AllPlanes, ZPixmap);
        }
        if (image == nullptr) {
            return {};
        }
        Content c(static_cast<std::size_t>(a.width) * static_cast<std::size_t>(a.height));
        std::size_t i = 0;
        for (int y = 0; y < a.height; ++y) {
            if (image->bits_per_pixel == 32) {
                const auto* row = reinterpret_cast<const std::uint32_t*>(
                    image->data + static_cast<std::ptrdiff_t>(y) * image->bytes_per_line);
                for (int x = 0; x < a.width; ++x) {
                    c[i++] = row[x] & 0x00ffffffU;
                }
            } else {
                for (int x = 0; x < a.width; ++x) {
                    c[i++] = static_cast<std::uint32_t>(XGetPixel(image, x, y)) & 0x00ffffffU;
                }
            }
        }
        if (!shared) {
            XDestroyImage(image);
        }
        return c;
    }

    // Whether the row across the middle of the window already shows what `expected` shows
    // there. Reading one row costs the server next to nothing, where reading a whole large
    // window keeps it from the program's own requests for milliseconds.
    bool middleRowIs(Window w, const Content& expected) {
        XWindowAttributes a{};
        if (!XGetWindowAttributes(m_display, w, &a) || a.map_state != IsViewable) {
            return false;
        }
        const auto width = static_cast<std::size_t>(a.width);
        if (expected.size() != width * static_cast<std::size_t>(a.height)) {
            return false;
        }
        const int y = a.height / 2;
        XImage* image =
            XGetImage(m_display, w, 0, y, static_cast<unsigned>(a.width), 1, AllPlanes, ZPixmap);
        if (image == nullptr) {
            return false;
        }
        const std::uint32_t* row = expected.data() + static_cast<std::size_t>(y) * width;
        bool same = true;
        for (int x = 0; x < a.width && same; ++x) {
            same = (static_cast<std::uint32_t>(XGetPixel(image, x, 0)) & 0x00ffffffU) == row[x];
        }
        XDestroyImage(image);
        return same;
    }

    // Watches a window's content; every change the X server reports is a damage event.
    class Watch {
    public:
        Watch(XSession& x, Window w) : m_x(x), m_window(w) {
            m_damage = XDamageCreate(x.m_display, w, XDamageReportNonEmpty);
            // A new damage object starts with the whole window damaged: that is no change.
            XDamageSubtract(x.m_display, m_damage, None, None);
            XSync(x.m_display, False);
            x.dropNotices(m_damage);
        }
        ~Watch() {
            XDamageDestroy(m_x.m_display, m_damage);
            XSync(m_x.m_display, False);
        }
        Watch(const Watch&) = delete;
        Watch& operator=(const Watch&) = delete;

        // Waits for the next change of the content; false at the deadline.
        bool nextChange(Clock::time_point deadline) {
            while (true) {
                XEvent e;
                if (!m_x.nextEvent(e, deadline)) {
                    return false;
                }
                if (e.type == m_x.m_damageEvent + XDamageNotify &&
                    reinterpret_cast<XDamageNotifyEvent*>(&e)->damage == m_damage) {
                    XDamageSubtract(m_x.m_display, m_damage, None, None);
                    ++m_changes;
                    return true;
                }
            }
        }
        // The content once it has not changed for `quiet`.
        Content settle(milliseconds quiet) {
            const auto deadline = Clock::now() + kAnswerTimeout;
            while (nextChange(std::min(Clock::now() + quiet, deadline))) {
            }
            return m_x.grab(m_window);
        }
        // Milliseconds from t0 until the content is `expected`, looked at after each change
        // (and at once, when `atOnce`); NaN if it never is. The look at once reads the whole
        // window only when its middle row is already right: a window just mapped is painted
        // while the server would otherwise be busy sending it to us, and its paint would wait.
        double until(const Content& expected, Clock::time_point t0, bool atOnce) {
            const auto deadline = t0 + kAnswerTimeout;
            if (atOnce) {
                const double t = msSince(t0);
                if (m_x.middleRowIs(m_window, expected) && m_x.grab(m_window) == expected) {
                    return t;
                }
            }
            while (nextChange(deadline)) {
                const double t = msSince(t0);
                if (m_x.grab(m_window) == expected) {
                    return t;
                }
            }
            return NAN;
        }
        [[nodiscard]] long changes() const { return m_changes; }

    private:
        XSession& m_x;
        Window m_window;
        Damage m_damage = 0;
        long m_changes = 0;
    };

    // Moves the pointer to a point of a window, in device pixels.
    void pointAt(Window w, int x, int y) {
        int rx = 0;
        int ry = 0;
        Window child = 0;
        XTranslateCoordinates(m_display, w, m_root, x, y, &rx, &ry, &child);
        XTestFakeMotionEvent(m_display, -1, rx, ry, CurrentTime);
        XSync(m_display, False);
    }
    void pointerAway() {
        XTestFakeMotionEvent(m_display, -1, 0, 0, CurrentTime);
        XSync(m_display, False);
    }
    void click() {
        XTestFakeButtonEvent(m_display, 1, True, CurrentTime);
        XTestFakeButtonEvent(m_display, 1, False, CurrentTime);
        XFlush(m_display);
    }
    // Where a window is on the screen, in device pixels.
    struct Place {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        [[nodiscard]] bool overlaps(const Place& o) const {
            return x < o.x + o.width && o.x < x + width && y < o.y + o.height && o.y < y + height;
        }
    };
    Place place(Window w) {
        Window root = 0;
        Window child = 0;
        int x = 0;
        int y = 0;
        unsigned width = 0;
        unsigned height = 0;
        unsigned border = 0;
        unsigned depth = 0;
        XGetGeometry(m_display, w, &root, &x, &y, &width, &height, &border, &depth);
        XTranslateCoordinates(m_display, w, m_root, 0, 0, &x, &y, &child);
        return {x, y, static_cast<int>(width), static_cast<int>(height)};
    }
    // Moves a window to the top right corner of the screen (no window manager stands between).
    void moveToTopRight(Window w) {
        const int screenWidth = DisplayWidth(m_display, DefaultScreen(m_display));
        XMoveWindow(m_display, w, screenWidth - place(w).width, 0);
        XSync(m_display, False);
    }
    // Asks a window to close as a window manager's close button does.
    void close(Window w) {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = w;
        e.xclient.message_type = m_protocols;
        e.xclient.format = 32;
        e.xclient.data.l[0] = static_cast<long>(m_deleteWindow);
        e.xclient.data.l[1] = CurrentTime;
        XSendEvent(m_display, w, False, NoEventMask, &e);
        XFlush(m_display);
    }
    // Waits until a window is unmapped; false at the deadline.
    bool waitForUnmap(Window w, Clock::time_point deadline) {
        while (Clock::now() < deadline) {
            XEvent e;
            if (!nextEvent(e, deadline)) {
                return false;
            }
            if ((e.type == UnmapNotify && e.xunmap.window == w) ||
                (e.type == DestroyNotify && e.xdestroywindow.window == w)) {
                return true;
            }
        }
        return false;
    }

    // Drops the damage notices already queued for a damage object.
    void dropNotices(Damage damage) {
        XEvent e;
        std::vector<XEvent> kept;
        while (XPending(m_display) > 0) {
            XNextEvent(m_display, &e);
            if (!(e.type == m_damageEvent + XDamageNotify &&
                  reinterpret_cast<XDamageNotifyEvent*>(&e)->damage == damage)) {
                kept.push_back(e);
            }
        }
        for (auto it = kept.rbegin(); it != kept.rend(); ++it) {
            XPutBackEvent(m_display, &*it);
        }
    }

private:
    // One shared-memory image, remade when a window of another size is read.
    XImage* sharedImage(const XWindowAttributes& a) {
        if (!m_shmOffered) {
            return nullptr;
        }
        if (m_shmImage != nullptr && m_shmImage->width == a.width &&
            m_shmImage->height == a.height && m_shmImage->depth == a.depth) {
            return m_shmImage;
        }
        releaseShared();
        m_shmImage = XShmCreateImage(m_display, a.visual, static_cast<unsigned>(a.depth), ZPixmap,
                                     nullptr, &m_shm, static_cast<unsigned>(a.width),
                                     static_cast<unsigned>(a.height));
        if (m_shmImage == nullptr) {
            return nullptr;
        }
        m_shm.shmid = shmget(IPC_PRIVATE,
                             static_cast<std::size_t>(m_shmImage->bytes_per_line) *
                                 static_cast<std::size_t>(m_shmImage->height),
                             IPC_CREAT | 0600);
        m_shm.shmaddr = m_shmImage->data = static_cast<char*>(shmat(m_shm.shmid, nullptr, 0));
        m_shm.readOnly = False;
        XShmAttach(m_display, &m_shm);
        XSync(m_display, False);
        shmctl(m_shm.shmid, IPC_RMID, nullptr);  // gone once both sides let go
        return m_shmImage;
    }
    void releaseShared() {
        if (m_shmImage == nullptr) {
            return;
        }
        XShmDetach(m_display, &m_shm);
        XSync(m_display, False);
        m_shmImage->data = nullptr;
        XDestroyImage(m_shmImage);
        shmdt(m_shm.shmaddr);
        m_shmImage = nullptr;
    }

    void drain() {
        XSync(m_display, False);
        while (XPending(m_display) > 0) {
            XEvent e;
            XNextEvent(m_display, &e);
        }
    }

    bool nextEvent(XEvent& e, Clock::time_point deadline) {
        while (XPending(m_display) == 0) {
            const auto left =
                std::chrono::duration_cast<milliseconds>(deadline - Clock::now()).count();
            if (left <= 0) {
                return false;
            }
            pollfd p{ConnectionNumber(m_display), POLLIN, 0};
            poll(&p, 1, static_cast<int>(std::min<long long>(left, 50)));
        }
        XNextEvent(m_display, &e);
        return true;
    }

    pid_t pidOf(Window w) {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        pid_t pid = -1;
        if (XGetWindowProperty(m_display, w, m_pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                               &count, &after, &data) == Success &&
            data != nullptr) {
            if (count == 1 && format == 32) {
                pid = static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data));
            }
            XFree(data);
        }
        return pid;
    }

    Display* m_display = nullptr;
    Window m_root = 0;
    int m_damageEvent = 0;
    Atom m_pidAtom = 0;
    Atom m_protocols = 0;
    Atom m_deleteWindow = 0;
    bool m_shmOffered = false;
    XImage* m_shmImage = nullptr;
    XShmSegmentInfo m_shm{};
};

struct Commands {
    std::vector<std::string> program;
    std::vector<std::string> floor;
};

// One line: the figure's name, the program's median, the floor's median, the median of the
// ratios of runs made one right after the other (which a drifting machine disturbs least), the
// unit, then every run.
void printFigure(const char* name, const std::vector<double>& program,
                 const std::vector<double>& floor, const char* unit) {
    std::vector<double> ratios;
    for (std::size_t i = 0; i < std::min(program.size(), floor.size()); ++i) {
        ratios.push_back(program[i] / floor[i]);
    }
    std::printf("%s\t%.3f\t%.3f\t%.3f\t%s\t", name, median(program), median(floor),
                median(ratios), unit);
    for (const double v : program) {
        std::printf(" %.2f", v);
    }
    std::printf(" |");
    for (const double v : floor) {
        std::printf(" %.2f", v);
    }
    std::printf("\n");
    std::fflush(stdout);
}

// ---- start-up ----------------------------------------------------------------------------

struct StartRun {
    double ms = NAN;
    double residentMb = NAN;
};

// One start of a command: until its window shows `reference` (or, with no reference yet, until
// it settles, which then becomes the reference).
StartRun startOnce(XSession& x, const std::vector<std::string>& argv, Content& reference) {
    StartRun run;
    x.pointerAway();
    const auto t0 = Clock::now();
    const pid_t pid = x.spawn(argv);
    const Window w = x.waitForMap(pid, t0 + kWindowTimeout);
    if (w == 0) {
        std::fprintf(stderr, "bench-x-driver: no window from %s\n", argv[0].c_str());
        XSession::stop(pid);
        return run;
    }
    {
        XSession::Watch watch(x, w);
        if (reference.empty()) {
            reference = watch.settle(kStartSettle);
        } else {
            run.ms = watch.until(reference, t0, true);
        }
    }
    std::this_thread::sleep_for(kMemorySettle);
    run.residentMb = static_cast<double>(residentKb(pid)) / 1024.0;
    XSession::stop(pid);
    std::this_thread::sleep_for(kBetweenRuns);
    return run;
}

// Starts each command once and stops it when its first frame has settled: for counting the
// instructions a start-up takes, with the commands run under valgrind.
int settle(const Commands& c) {
    XSession x;
    for (const auto& argv : {c.program, c.floor}) {
        Content frame;
        const StartRun run = startOnce(x, argv, frame);
        if (frame.empty()) {
            return 1;
        }
        std::printf("settled\t%s\t%.1f MB\n", argv.back().c_str(), run.residentMb);
    }
    return 0;
}

int startup(const Commands& c, int runs) {
    XSession x;
    Content programFrame;
    Content floorFrame;
    // Unmeasured first starts: the finished frames, and warm caches for both.
    startOnce(x, c.program, programFrame);
    startOnce(x, c.floor, floorFrame);
    if (programFrame.empty() || floorFrame.empty()) {
        return 1;
    }
    std::vector<double> programMs, floorMs, programMb, floorMb;
    for (int i = 0; i < runs; ++i) {
        const StartRun p = startOnce(x, c.program, programFrame);
        const StartRun f = startOnce(x, c.floor, floorFrame);
        programMs.push_back(p.ms);
        floorMs.push_back(f.ms);
        programMb.push_back(p.residentMb);
        floorMb.push_back(f.residentMb);
    }
    printFigure("start-up to finished frame", programMs, floorMs, "ms");
    printFigure("resident memory after start", programMb, floorMb, "MB");
    return 0;
}

// ---- click to answer ---------------------------------------------------------------------

// Where to click on an element of a window in its start state: the point nearest the element's
// centre where the element itself takes the mouse, in device pixels.
struct Spot {
    int x = 0;
    int y = 0;
};
Spot spotOn(lab::WindowId window, std::span<const lab::ElementSpec> catalogue, int element) {
    const lab::Scene scene(window, catalogue);
    const lab::Rect r = catalogue[static_cast<std::size_t>(element)].rect;
    const lab::Point centre{r.left + r.width / 2, r.top + r.height / 2};
    std::optional<lab::Point> best;
    long bestDistance = 0;
    for (int y = r.top; y < r.top + r.height; y += lab::kTwipsPerPixel) {
        for (int x = r.left; x < r.left + r.width; x += lab::kTwipsPerPixel) {
            const auto hit = scene.elementAt({x, y});
            const long d = static_cast<long>(x - centre.x) * (x - centre.x) +
                           static_cast<long>(y - centre.y) * (y - centre.y);
            if (hit && *hit == element && (!best || d < bestDistance)) {
                best = lab::Point{x, y};
                bestDistance = d;
            }
        }
    }
    const lab::Point p = best.value_or(centre);
    const double s = scaleFactor();
    return {static_cast<int>(std::lround((p.x + 0.5 * kTwipsPerPixel) / kTwipsPerPixel * s)),
            static_cast<int>(std::lround((p.y + 0.5 * kTwipsPerPixel) / kTwipsPerPixel * s))};
}

Spot benchSpot(int element) {
    return spotOn(lab::WindowId::Form2, lab::form2::catalogue(), element);
}
Spot filterBoxSpot(int element) {
    return spotOn(lab::WindowId::Form4, lab::form4::catalogue(), element);
}

// A command started and settled, to be clicked on.
class Running {
public:
    Running(XSession& x, const std::vector<std::string>& argv) : m_x(x) {
        x.pointerAway();
        m_pid = x.spawn(argv);
        m_window = x.waitForMap(m_pid, Clock::now() + kWindowTimeout);
        if (m_window != 0) {
            XSession::Watch watch(x, m_window);
            watch.settle(kStartSettle);
        }
    }
    ~Running() {
        XSession::stop(m_pid);
        std::this_thread::sleep_for(kBetweenRuns);
    }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;

    [[nodiscard]] bool ok() const { return m_window != 0; }
    [[nodiscard]] Window window() const { return m_window; }
    [[nodiscard]] pid_t pid() const { return m_pid; }

    // Moves onto a spot and waits for what the hover shows to settle.
    void hover(Window w, Spot s) {
        XSession::Watch watch(m_x, w);
        m_x.pointAt(w, s.x, s.y);
        watch.settle(kHoverSettle);
    }
    // Clicks a spot of a window that changes in place; milliseconds until it shows `expected`,
    // which an empty `expected` learns instead (and NaN is returned).
    double clickInPlace(Window w, Spot s, Content& expected) {
        hover(w, s);
        XSession::Watch watch(m_x, w);
        const auto t0 = Clock::now();
        m_x.click();
        if (expected.empty()) {
            expected = watch.settle(kClickSettle);
            return NAN;
        }
        const double ms = watch.until(expected, t0, false);
        watch.settle(kClickSettle);
        return ms;
    }
    // Clicks a spot that opens a window; milliseconds until that window shows `expected` (learnt
    // when empty). The opened window is returned through `opened`.
    double clickToOpen(Window w, Spot s, Content& expected, Window& opened) {
        hover(w, s);
        const auto t0 = Clock::now();
        m_x.click();
        // Off at once, so that the new window, wherever it opens, shows no hover of its own.
        m_x.pointerAway();
        opened = m_x.waitForMap(m_pid, t0 + kWindowTimeout);
        if (opened == 0) {
            return NAN;
        }
        XSession::Watch watch(m_x, opened);
        if (expected.empty()) {
            expected = watch.settle(kClickSettle);
            return NAN;
        }
        const double ms = watch.until(expected, t0, true);
        watch.settle(kClickSettle);
        return ms;
    }
    void closeWindow(Window w) {
        m_x.close(w);
        m_x.waitForUnmap(w, Clock::now() + kAnswerTimeout);
        XSession::Watch watch(m_x, m_window);
        watch.settle(kClickSettle);
    }

private:
    XSession& m_x;
    pid_t m_pid = -1;
    Window m_window = 0;
};

// The program's and the floor's times of one figure, run for run.
struct Timed {
    std::vector<double> program;
    std::vector<double> floor;
};

// A route that toggles something on the bench in place, each direction timed apart: the odd
// clicks (the panel shown, the lamp switched on) and the even ones. The program and the floor
// run at once, side by side, and are clicked in turn, so that each of the program's clicks has
// the floor's next to it in time and a drifting machine moves both alike.
struct BothWays {
    Timed first;
    Timed second;
};
BothWays inPlaceRoute(XSession& x, const Commands& c, Spot spot, Spot floorSpot, int runs) {
    BothWays ms;
    Running floor(x, c.floor);
    if (!floor.ok()) {
        return ms;
    }
    x.moveToTopRight(floor.window());
    Running app(x, c.program);
    if (!app.ok()) {
        return ms;
    }
    if (x.place(app.window()).overlaps(x.place(floor.window()))) {
        std::fprintf(stderr, "bench-x-driver: the screen is too small for both windows\n");
        return ms;
    }
    // After an odd click, after an even one.
    std::array<Content, 2> programStates;
    std::array<Content, 2> floorStates;
    for (int i = 0; i < 2 * runs + 2; ++i) {
        const auto state = static_cast<std::size_t>(i % 2);
        const double p = app.clickInPlace(app.window(), spot, programStates[state]);
        const double f = floor.clickInPlace(floor.window(), floorSpot, floorStates[state]);
        if (i >= 2) {
            Timed& timed = i % 2 == 0 ? ms.first : ms.second;
            timed.program.push_back(p);
            timed.floor.push_back(f);
        }
    }
    return ms;
}

// The first click of a program just started and settled, the pointer rested on the spot: what
// nothing done before has prepared. A program of its own for each run, the floor's started in
// turn with it.
Timed firstClickRoute(XSession& x, const Commands& c, Spot spot, Spot floorSpot, int runs) {
    Content programExpected;
    Content floorExpected;
    Timed ms;
    for (int i = 0; i < runs + 1; ++i) {
        double p = NAN;
        double f = NAN;
        {
            Running app(x, c.program);
            if (!app.ok()) {
                return ms;
            }
            p = app.clickInPlace(app.window(), spot, programExpected);
        }
        {
            Running floor(x, c.floor);
            if (!floor.ok()) {
                return ms;
            }
            f = floor.clickInPlace(floor.window(), floorSpot, floorExpected);
        }
        if (i >= 1) {
            ms.program.push_back(p);
            ms.floor.push_back(f);
        }
    }
    return ms;
}

// A route that opens a window: `prepare` runs before each timed click and returns the window and
// spot to click; the opened window is closed again after each.
using Prepare = std::function<std::pair<Window, Spot>(Running&)>;
std::vector<double> openingRoute(XSession& x, const std::vector<std::string>& argv,
                                 const Prepare& prepare, int runs) {
    Running app(x, argv);
    std::vector<double> ms;
    if (!app.ok()) {
        return ms;
    }
    Content expected;
    for (int i = 0; i < runs + 1; ++i) {
        const auto [w, spot] = prepare(app);
        Window opened = 0;
        const double t = app.clickToOpen(w, spot, expected, opened);
        if (i >= 1) {
            ms.push_back(t);
        }
        if (opened != 0) {
            app.closeWindow(opened);
        }
    }
    return ms;
}

std::vector<std::string> floorOpening(const Commands& c, lab::WindowId opens) {
    std::vector<std::string> argv = c.floor;
    const lab::WindowSpec& frame = lab::windowSpec(opens);
    argv.push_back("--opens");
    argv.push_back(std::to_string(std::lround(frame.clientWidth / kTwipsPerPixel)));
    argv.push_back(std::to_string(std::lround(frame.clientHeight / kTwipsPerPixel)));
    return argv;
}

int clicks(const Commands& c, int runs) {
    XSession x;
    const Spot floorSpot{10, 10};
    using namespace lab::form2;
    struct InPlace {
        const char* first;
        const char* second;
        int element;
    };
    const InPlace inPlace[] = {{"click: lamp switch, on", "click: lamp switch, off", Label1},
                               {"click: step hints, shown", "click: step hints, hidden", Label29}};
    for (const InPlace& route : inPlace) {
        const BothWays ms = inPlaceRoute(x, c, benchSpot(route.element), floorSpot, runs);
        printFigure(route.first, ms.first.program, ms.first.floor, "ms");
        printFigure(route.second, ms.second.program, ms.second.floor, "ms");
    }
    {
        const Timed ms = firstClickRoute(x, c, benchSpot(Label29), floorSpot, runs);
        printFigure("click: step hints, the first after start", ms.program, ms.floor, "ms");
    }

    // The filter box: its first opening renders its picture; later ones find it made.
    {
        const Prepare onBench = [](Running& app) {
            return std::pair{app.window(), benchSpot(Label13)};
        };
        const Prepare onFloor = [&](Running& app) { return std::pair{app.window(), floorSpot}; };
        const auto program = openingRoute(x, c.program, onBench, runs);
        const auto floor = openingRoute(x, floorOpening(c, lab::WindowId::Form4), onFloor, runs);
        printFigure("click: opens the filter box", program, floor, "ms");
    }
    // The lamp-cover reminder: the cover taken off once, then the filter box opened and a filter
    // chosen, which the reminder answers.
    {
        bool coverOff = false;
        const Prepare viaFilterBox = [&](Running& app) {
            if (!coverOff) {
                app.hover(app.window(), benchSpot(Label5));
                Content ignored;
                app.clickInPlace(app.window(), benchSpot(Label5), ignored);
                coverOff = true;
            }
            Content box;
            Window filterBox = 0;
            app.clickToOpen(app.window(), benchSpot(Label13), box, filterBox);
            return std::pair{filterBox, filterBoxSpot(lab::form4::Label3)};
        };
        const Prepare onFloor = [&](Running& app) { return std::pair{app.window(), floorSpot}; };
        const auto program = openingRoute(x, c.program, viaFilterBox, runs);
        const auto floor = openingRoute(x, floorOpening(c, lab::WindowId::Form5), onFloor, runs);
        printFigure("click: opens the lamp-cover reminder", program, floor, "ms");
    }
    return 0;
}

// ---- idle --------------------------------------------------------------------------------

struct Idle {
    double cpuPercent = NAN;
    double changes = NAN;
};

Idle idleOnce(XSession& x, const std::vector<std::string>& argv, int seconds, bool powerOn) {
    Running app(x, argv);
    Idle idle;
    if (!app.ok()) {
        return idle;
    }
    if (powerOn) {
        // The tester's switch asks first; yes turns the readouts on.
        Content ignored;
        app.clickInPlace(app.window(), benchSpot(lab::form2::Label11), ignored);
        Content ignoredToo;
        app.clickInPlace(app.window(), benchSpot(lab::form2::Label17), ignoredToo);
    }
    x.pointerAway();
    XSession::Watch watch(x, app.window());
    watch.settle(kClickSettle);
    const double before = cpuSeconds(app.pid());
    const long changesBefore = watch.changes();
    const auto end = Clock::now() + std::chrono::seconds(seconds);
    while (watch.nextChange(end)) {
    }
    idle.cpuPercent = (cpuSeconds(app.pid()) - before) / seconds * 100.0;
    idle.changes = static_cast<double>(watch.changes() - changesBefore);
    return idle;
}

int idle(const Commands& c, int seconds) {
    XSession x;
    const Idle p = idleOnce(x, c.program, seconds, true);
    const Idle f = idleOnce(x, c.floor, seconds, false);
    printFigure("idle CPU, readouts on", {p.cpuPercent}, {f.cpuPercent}, "% of a core");
    printFigure("idle repaints reaching the screen", {p.changes}, {f.changes}, "count");
    return 0;
}

[[noreturn]] void usage() {
    std::fprintf(stderr,
                 "usage: bench-x-driver startup|clicks|idle|settle [--runs N] [--seconds S]"
                 " --program 'CMD' --floor 'CMD'\n");
    std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        usage();
    }
    const std::string mode = argv[1];
    Commands c;
    int runs = 5;
    int seconds = 60;
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        const std::string value = argv[i + 1];
        if (key == "--program") {
            c.program = splitWords(value);
        } else if (key == "--floor") {
            c.floor = splitWords(value);
        } else if (key == "--runs") {
            runs = std::max(1, std::atoi(value.c_str()));
        } else if (key == "--seconds") {
            seconds = std::max(1, std::atoi(value.c_str()));
        } else {
            usage();
        }
    }
    if (c.program.empty() || c.floor.empty()) {
        usage();
    }
    signal(SIGPIPE, SIG_IGN);
    if (mode == "startup") {
        return startup(c, runs);
    }
    if (mode == "settle") {
        return settle(c);
    }
    if (mode == "clicks") {
        return clicks(c, runs);
    }
    if (mode == "idle") {
        return idle(c, seconds);
    }
    usage();
}
