// Serves the built front end the way the desktop host does: same policy header on HTML,
// same MIME types, a real 404 for a missing file and index.html for app routes.
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import { extname, join, normalize, resolve, sep } from "node:path";
import { fileURLToPath } from "node:url";

const here = fileURLToPath(new URL(".", import.meta.url));
export const csp = (await readFile(join(here, "../web/csp.txt"), "utf8")).trim();

// The host compiles the same table in.
const mime = JSON.parse(await readFile(join(here, "../src/assets/mime-types.json"), "utf8"));
const types = mime.types;

/**
 * `mounts` serves other folders under a path prefix, such as the data-core page that the
 * store's browser tests use.
 */
export function startServer({ dir = resolve(here, "../dist"), port = 0, host = "127.0.0.1", mounts = {} } = {}) {
  const server = createServer(async (req, res) => {
    const url = new URL(req.url ?? "/", "http://localhost");
    let path = decodeURIComponent(url.pathname);
    let rootDir = resolve(dir);
    for (const [prefix, mounted] of Object.entries(mounts)) {
      if (path.startsWith(prefix)) {
        rootDir = resolve(mounted);
        path = path.slice(prefix.length - 1);
      }
    }
    if (path.endsWith("/")) path += "index.html";
    const file = normalize(join(rootDir, path));
    if (!file.startsWith(rootDir + sep)) return send(res, 404, "text/plain; charset=utf-8", "Not found");
    try {
      const body = await readFile(file);
      send(res, 200, types[extname(file)] ?? mime.fallback, body);
    } catch {
      if (extname(path) === "") {
        const body = await readFile(join(rootDir, "index.html"));
        return send(res, 200, types[".html"], body);
      }
      send(res, 404, "text/plain; charset=utf-8", "Not found");
    }
  });
  return new Promise((ok) => server.listen(port, host, () => ok(server)));
}

function send(res, status, type, body) {
  const headers = { "Content-Type": type, "Cache-Control": "no-store" };
  if (type.startsWith("text/html")) headers["Content-Security-Policy"] = csp;
  res.writeHead(status, headers);
  res.end(body);
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const port = Number(process.env.PORT ?? 4173);
  const server = await startServer({ port });
  console.log(`Serving dist/ on http://127.0.0.1:${server.address().port}/`);
}
