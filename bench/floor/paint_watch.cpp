// Watches the screen for a benchmark: every time the X server reports new drawing, it grabs the
// area of the window titled argv[1] and prints one line about that frame. It never talks to the
// program it watches, so nothing of it lies in the measured path.
//
//   ready <t>                     watching; start the program now
//   window <t>                    the window is in the window manager's client list
//   frame <t> <changed> <pixels> <background> <uniform> <rrggbb>
//
// <t> is CLOCK_MONOTONIC in µs (the clock Node's process.hrtime reads), taken when the drawing
// was reported. <changed> counts pixels that differ from the previous frame, <background> those
// that differ from what the screen showed there before the window came, <uniform> is 1 when
// the whole area is one colour, given as <rrggbb>.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace {

long long now_us() {
  timespec time{};
  clock_gettime(CLOCK_MONOTONIC, &time);
  return static_cast<long long>(time.tv_sec) * 1'000'000 + time.tv_nsec / 1000;
}

// The window may go while a frame is grabbed; that call then fails instead of ending the watch.
int ignore_error(Display*, XErrorEvent*) { return 0; }

struct ImageDestroy {
  void operator()(XImage* image) const { XDestroyImage(image); }
};
using ImagePtr = std::unique_ptr<XImage, ImageDestroy>;

struct XFreeDeleter {
  void operator()(void* memory) const { XFree(memory); }
};

// ZPixmap pixels, read straight from memory in the usual 32-bit layout.
unsigned long pixel_at(const XImage* image, int x, int y) {
  if (image->bits_per_pixel == 32) {
    std::uint32_t value;
    std::memcpy(&value, image->data + static_cast<long>(y) * image->bytes_per_line + x * 4L, sizeof value);
    return value;
  }
  return XGetPixel(const_cast<XImage*>(image), x, y);
}

struct Area {
  int x = 0, y = 0, width = 0, height = 0;
};

class Watcher {
 public:
  Watcher(Display* display, std::string title)
      : display_(display), root_(DefaultRootWindow(display)), title_(std::move(title)) {
    client_list_ = XInternAtom(display_, "_NET_CLIENT_LIST", False);
    wm_name_ = XInternAtom(display_, "_NET_WM_NAME", False);
    utf8_ = XInternAtom(display_, "UTF8_STRING", False);
    screen_width_ = DisplayWidth(display_, DefaultScreen(display_));
    screen_height_ = DisplayHeight(display_, DefaultScreen(display_));
  }

  bool run() {
    int event_base = 0, error_base = 0;
    if (!XDamageQueryExtension(display_, &event_base, &error_base)) {
      std::fprintf(stderr, "paint-watch: the X server has no DAMAGE extension\n");
      return false;
    }
    XSelectInput(display_, root_, PropertyChangeMask);
    const Damage damage = XDamageCreate(display_, root_, XDamageReportNonEmpty);
    background_ = grab({0, 0, screen_width_, screen_height_});
    if (!background_) return false;
    std::printf("ready %lld\n", now_us());
    std::fflush(stdout);
    for (;;) {
      XEvent event;
      XNextEvent(display_, &event);
      const long long at = now_us();
      bool drawn = event.type == event_base + XDamageNotify;
      // Drawing reported while this frame is grabbed is folded into the next one.
      while (XPending(display_)) {
        XNextEvent(display_, &event);
        drawn = drawn || event.type == event_base + XDamageNotify;
      }
      XDamageSubtract(display_, damage, None, None);
      if (!window_ && (window_ = find_window())) {
        std::printf("window %lld\n", at);
        drawn = true;
      }
      if (window_ && drawn) report(at);
      std::fflush(stdout);
    }
  }

 private:
  ImagePtr grab(Area area) {
    return ImagePtr(XGetImage(display_, root_, area.x, area.y, area.width, area.height, AllPlanes, ZPixmap));
  }

  Window find_window() {
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display_, root_, client_list_, 0, 1024, False, XA_WINDOW, &type, &format, &count, &after,
                           &data) != Success ||
        !data) {
      return 0;
    }
    std::unique_ptr<unsigned char, XFreeDeleter> list(data);
    const auto* windows = reinterpret_cast<const Window*>(list.get());
    for (unsigned long i = 0; i < count; ++i) {
      if (name_of(windows[i]) == title_) return windows[i];
    }
    return 0;
  }

  std::string name_of(Window window) {
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display_, window, wm_name_, 0, 256, False, utf8_, &type, &format, &count, &after,
                           &data) != Success ||
        !data) {
      return {};
    }
    std::unique_ptr<unsigned char, XFreeDeleter> text(data);
    return std::string(reinterpret_cast<const char*>(text.get()), count);
  }

  // The window's area on the screen, cut to the screen.
  bool area_of(Window window, Area& area) {
    XWindowAttributes attributes;
    Window child;
    if (!XGetWindowAttributes(display_, window, &attributes)) return false;
    if (!XTranslateCoordinates(display_, window, root_, 0, 0, &area.x, &area.y, &child)) return false;
    const int right = std::min(area.x + attributes.width, screen_width_);
    const int bottom = std::min(area.y + attributes.height, screen_height_);
    area.x = std::max(area.x, 0);
    area.y = std::max(area.y, 0);
    area.width = right - area.x;
    area.height = bottom - area.y;
    return area.width > 0 && area.height > 0;
  }

  void report(long long at) {
    Area area;
    if (!area_of(window_, area)) return;
    ImagePtr image = grab(area);
    if (!image) return;
    const bool same_area = previous_ && area.x == last_.x && area.y == last_.y && area.width == last_.width &&
                           area.height == last_.height;
    const unsigned long first = pixel_at(image.get(), 0, 0);
    long changed = 0, background = 0;
    bool uniform = true;
    for (int y = 0; y < area.height; ++y) {
      for (int x = 0; x < area.width; ++x) {
        const unsigned long pixel = pixel_at(image.get(), x, y);
        if (pixel != first) uniform = false;
        if (!same_area || pixel != pixel_at(previous_.get(), x, y)) ++changed;
        if (pixel != pixel_at(background_.get(), area.x + x, area.y + y)) ++background;
      }
    }
    std::printf("frame %lld %ld %ld %ld %d %06lx\n", at, changed, static_cast<long>(area.width) * area.height,
                background, uniform ? 1 : 0, first & 0xffffff);
    previous_ = std::move(image);
    last_ = area;
  }

  Display* display_;
  Window root_;
  std::string title_;
  Atom client_list_{}, wm_name_{}, utf8_{};
  int screen_width_ = 0, screen_height_ = 0;
  Window window_ = 0;
  ImagePtr background_, previous_;
  Area last_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: paint-watch <window title>\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "paint-watch: cannot open the display\n");
    return 1;
  }
  XSetErrorHandler(ignore_error);
  Watcher watcher(display, argv[1]);
  const bool ok = watcher.run();
  XCloseDisplay(display);
  return ok ? 0 : 1;
}
