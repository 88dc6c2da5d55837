/*
 * Maps request paths onto the compiled-in asset table and hands out decompressed bytes with their
 * MIME type. find turns the request into a table path, with the root and extension-less routes
 * going to the entry page, and calls load. load looks the path up in entries_ and takes the type
 * from the extension. It decompresses the Brotli data once under mutex_ and keeps the result in
 * cache_, so later calls share the same bytes.
 */
#include "assets/assets.h"

#include <brotli/decode.h>

#include <utility>

#include "mime_types.h"

namespace zelno {
namespace {

// Only the last path component is searched, so a dot in a folder name never counts: "/a.b/c" gives
// an empty extension, and "/x/app.min.js" gives ".js" with its dot kept.
std::string_view extension_of(std::string_view path) {
  const auto slash = path.rfind('/');
  const auto name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const auto dot = name.rfind('.');
  return dot == std::string_view::npos ? std::string_view{} : name.substr(dot);
}

}  // namespace

std::string_view mime_type_of(std::string_view path) {
  const auto ext = extension_of(path);
  // A linear scan with an exact, case-sensitive match on the extension including its dot. Anything
  // unmatched gets the fallback type.
  for (const auto& [known, mime] : generated::kMimeTypes) {
    if (known == ext) return mime;
  }
  return generated::kFallbackMimeType;
}

AssetStore::AssetStore(std::span<const EmbeddedAsset> table) {
  // The store keeps pointers into the table, so the table must outlive it. With duplicate paths,
  // emplace keeps the first entry.
  for (const auto& entry : table) entries_.emplace(entry.path, &entry);
}

std::optional<ServedAsset> AssetStore::find(std::string_view request_path) {
  std::string_view path = request_path.empty() || request_path == "/" ? "/index.html" : request_path;
  if (auto found = load(path)) return found;
  // Only extension-less paths fall back, so "/notes" gets the entry page but "/missing.js" stays
  // absent.
  if (extension_of(path).empty()) return load("/index.html");
  return std::nullopt;
}

std::optional<ServedAsset> AssetStore::load(std::string_view path) {
  const auto entry = entries_.find(path);
  if (entry == entries_.end()) return std::nullopt;
  const EmbeddedAsset& asset = *entry->second;
  const auto mime = mime_type_of(asset.path);
  // A prefix test, because the type may carry a charset parameter.
  const bool html = mime.starts_with("text/html");

  // The lock covers both the cache lookup and the decoding, so two callers never decode the same
  // path twice. Other loads wait meanwhile.
  std::lock_guard lock(mutex_);
  if (const auto cached = cache_.find(path); cached != cache_.end()) {
    return ServedAsset{std::string(asset.path), cached->second, mime, html};
  }
  // The buffer is sized to the recorded original size. A result of any other length counts as
  // corrupt and is not cached, so a later call tries again.
  auto bytes = std::make_shared<std::string>(asset.original_size, '\0');
  std::size_t decoded_size = bytes->size();
  const auto status = BrotliDecoderDecompress(asset.size, asset.data, &decoded_size,
                                              reinterpret_cast<std::uint8_t*>(bytes->data()));
  if (status != BROTLI_DECODER_RESULT_SUCCESS || decoded_size != asset.original_size) return std::nullopt;
  cache_.emplace(std::string(path), bytes);
  return ServedAsset{std::string(asset.path), std::move(bytes), mime, html};
}

}  // namespace zelno
