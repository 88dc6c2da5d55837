#include <gtk/gtk.h>

#include <cstring>
#include <iostream>

#include "assets/assets.h"
#include "gtk/gtk_app.h"

int main(int argc, char** argv) {
  zelno::gtk::Options options;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--automation") == 0) options.automation = true;
  }
  // Use "Could not start…" for every start-up failure, so it is one message to look for.
  if (!gtk_init_check(&argc, &argv)) {
    std::cerr << "Could not start the local application: cannot open a display\n";
    return 1;
  }
  zelno::gtk::GtkApp app(options, zelno::embedded_assets());
  if (const auto started = app.start(); !started) {
    std::cerr << "Could not start the local application: " << started.error() << "\n";
    return 1;
  }
  app.run();
  return 0;
}
