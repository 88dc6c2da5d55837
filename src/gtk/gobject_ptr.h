/*
 * Deleters that let std::unique_ptr own one GObject reference, GLib-allocated memory, or one
 * GBytes reference, each released with its matching GLib call.
 */
#pragma once

#include <glib-object.h>

#include <memory>

namespace zelno::gtk {

struct GObjectUnref {
  void operator()(gpointer object) const {
    if (object) g_object_unref(object);
  }
};

// Owns one reference to a GObject.
template <typename T>
using GObjectPtr = std::unique_ptr<T, GObjectUnref>;

struct GFreeDeleter {
  // g_free accepts null, so no check is needed.
  void operator()(gpointer memory) const { g_free(memory); }
};

using GCharPtr = std::unique_ptr<gchar, GFreeDeleter>;

struct GBytesUnref {
  void operator()(GBytes* bytes) const {
    if (bytes) g_bytes_unref(bytes);
  }
};

using GBytesPtr = std::unique_ptr<GBytes, GBytesUnref>;

}  // namespace zelno::gtk
