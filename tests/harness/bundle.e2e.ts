import { readdirSync, readFileSync } from "node:fs";
import { join, relative } from "node:path";
import { fileURLToPath } from "node:url";
import { describe, expect, it } from "vitest";
import { TEST_PAGES_DIR } from "./pages-setup";
import { TEST_DIST } from "./test-build-setup";

const SHIPPED = fileURLToPath(new URL("../../dist/", import.meta.url));
const DOORS = ["__ZELNO_OPS__", "__ZELNO_SHORTCUTS__", "__ZELNO_PREFS__"];

/** Each file of a build, by its path in the build, with the door names it holds. */
function doorsIn(dir: string, doors: readonly string[] = DOORS): Map<string, string[]> {
  const found = new Map<string, string[]>();
  for (const entry of readdirSync(dir, { recursive: true, withFileTypes: true })) {
    if (!entry.isFile()) continue;
    const file = join(entry.parentPath, entry.name);
    const bytes = readFileSync(file);
    found.set(relative(dir, file), doors.filter((name) => bytes.includes(name)));
  }
  return found;
}

describe("the shipped bundle", () => {
  it("holds no test door, while the test build of the same app holds both", () => {
    const shipped = doorsIn(SHIPPED);
    expect([...shipped.keys()]).toContain("index.html");
    expect([...shipped.keys()].some((file) => file.endsWith(".js"))).toBe(true);
    expect([...shipped].filter(([, names]) => names.length > 0)).toEqual([]);

    const tested = [...doorsIn(TEST_DIST).values()].flat();
    expect(new Set(tested)).toEqual(new Set(DOORS));
  });

  it("holds no test page: the reading view's page is built apart", () => {
    const page = ["__ZELNO_READING__"];
    expect([...doorsIn(SHIPPED, page)].filter(([, names]) => names.length > 0)).toEqual([]);
    expect([...doorsIn(TEST_PAGES_DIR, page).values()].flat()).toContain("__ZELNO_READING__");
  });
});
