// Which folder of the front end may import which: the data core stands alone, the frame
// builds on it, features build on both, and only the app knows every feature.
import { readdirSync, readFileSync } from "node:fs";
import { dirname, join, relative, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { describe, expect, it } from "vitest";

const WEB = dirname(fileURLToPath(import.meta.url));
const FEATURES = ["workspace", "editor", "todos", "calendar"];

const ALLOWED: Record<string, readonly string[]> = {
  core: ["core"],
  frame: ["core", "frame"],
  overlays: ["core", "frame", "overlays"],
  workspace: ["core", "frame", "overlays", "editor", "workspace"],
  editor: ["core", "frame", "overlays", "editor"],
  todos: ["core", "frame", "overlays", "todos"],
  calendar: ["core", "frame", "overlays", "calendar"],
  app: ["core", "frame", "overlays", ...FEATURES, "app"],
};

const isTest = (file: string) => /\.(test|e2e)\.ts$/.test(file);

/** What is wrong with `file` importing `specifier`, or null; both relative to the repository. */
export function layerViolation(file: string, specifier: string): string | null {
  const layer = file.split("/")[1] ?? "";
  if (!specifier.startsWith(".")) {
    return layer === "core" && /^svelte(\/|$)/.test(specifier) ? `${file}: the data core imports no Svelte` : null;
  }
  const target = relative(".", join(dirname(file), specifier));
  const [top, folder] = target.split("/");
  if (top !== "web") return isTest(file) ? null : `${file} imports ${target} from outside the front end`;
  if (folder === "assets" || !(folder! in ALLOWED)) return null;
  const allowed = ALLOWED[layer];
  if (!allowed) return null;
  return allowed.includes(folder!) ? null : `${file} (${layer}) imports ${target} (${folder})`;
}

function sources(dir: string): string[] {
  return readdirSync(dir, { withFileTypes: true }).flatMap((entry) => {
    const path = join(dir, entry.name);
    if (entry.isDirectory()) return sources(path);
    return /\.(ts|svelte)$/.test(entry.name) ? [path] : [];
  });
}

const IMPORT = /(?:\bfrom\s*|\bimport\s*\(?\s*)["']([^"']+)["']/g;

describe("front-end layers", () => {
  it.each([
    ["web/core/a.ts", "../frame/b", "web/core/a.ts (core) imports web/frame/b (frame)"],
    ["web/frame/a.ts", "../workspace/b", "web/frame/a.ts (frame) imports web/workspace/b (workspace)"],
    ["web/todos/a.ts", "../app/ops", "web/todos/a.ts (todos) imports web/app/ops (app)"],
    ["web/editor/a.ts", "../workspace/b", "web/editor/a.ts (editor) imports web/workspace/b (workspace)"],
    ["web/core/a.ts", "svelte", "web/core/a.ts: the data core imports no Svelte"],
    ["web/frame/a.ts", "../../tests/x", "web/frame/a.ts imports tests/x from outside the front end"],
    ["web/workspace/a.ts", "../editor/b", null],
    ["web/app/a.ts", "../calendar/b", null],
    ["web/frame/a.e2e.ts", "../../tests/harness/browser", null],
    ["web/frame/a.ts", "../assets/x.svg", null],
  ])("%s importing %s", (file, specifier, expected) => {
    expect(layerViolation(file, specifier)).toBe(expected);
  });

  it("holds for every file of the front end", () => {
    const repo = resolve(WEB, "..");
    const found: string[] = [];
    for (const path of sources(WEB)) {
      const file = relative(repo, path);
      for (const match of readFileSync(path, "utf8").matchAll(IMPORT)) {
        const problem = layerViolation(file, match[1]!);
        if (problem) found.push(problem);
      }
    }
    expect(found).toEqual([]);
  });
});
