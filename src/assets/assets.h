#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace zelno {

// One file of the built front end, Brotli-compressed at build time.
struct EmbeddedAsset {
  std::string_view path;  // URL path, e.g. "/index.html"
  const unsigned char* data;
  std::size_t size;
  std::size_t original_size;
};

std::span<const EmbeddedAsset> embedded_assets();

struct ServedAsset {
  std::string path;  // the table entry that answered
  std::shared_ptr<const std::string> bytes;
  std::string_view mime;
  bool is_html;
};

std::string_view mime_type_of(std::string_view path);

// Looks up request paths in the table and decompresses each entry once.
class AssetStore {
 public:
  explicit AssetStore(std::span<const EmbeddedAsset> table);

  // The asset for a request path: "/" is the entry page, an extension-less path is an app
  // route answered by the entry page, anything else missing is nothing (a 404).
  std::optional<ServedAsset> find(std::string_view request_path);

 private:
  std::optional<ServedAsset> load(std::string_view path);

  std::map<std::string_view, const EmbeddedAsset*, std::less<>> entries_;
  std::map<std::string, std::shared_ptr<const std::string>, std::less<>> cache_;
  std::mutex mutex_;
};

}  // namespace zelno
