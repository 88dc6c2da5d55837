import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { Desktop, waitFor } from "./desktop";
import { HostSession } from "./webdriver";

let desktop: Desktop;
let host: HostSession;

beforeAll(async () => {
  desktop = new Desktop();
  await desktop.start();
  host = new HostSession(desktop);
  await host.start();
  await host.waitForApp();
});

afterAll(async () => {
  await host.stop();
  await desktop.stop();
});

const token = (n: number) => `123e4567-e89b-12d3-a456-${String(n).padStart(12, "0")}`;

const MAIN = "zelno://localhost/index.html";

async function switchTo(url: string): Promise<void> {
  const handles: string[] = await host.session("GET", "/window/handles");
  for (const handle of handles) {
    await host.session("POST", "/window", { handle });
    if ((await host.url()) === url) return;
  }
  throw new Error(`no window shows ${url}`);
}

describe("note windows", () => {
  it("opens labelled windows, eight in all, and numbers them for good", async () => {
    expect(await host.invoke("zelno_new_window", { token: "-".repeat(36) })).toEqual({ ok: true, value: "note-1" });
    expect(await host.invoke("zelno_new_window", { token: "-".repeat(35) })).toEqual({
      ok: false,
      value: "Invalid window capability",
    });
    await waitFor(() => desktop.windows().length === 2, 10_000, "the first note window");
    expect(desktop.windows()[1]).toMatchObject({ width: 1100, height: 760 });

    // The note window is an app window like the main one: frame, commands and all.
    await switchTo(`${MAIN}?zelno-window=${"-".repeat(36)}`);
    await host.waitForApp();
    expect(await host.invoke("zelno_window", { action: "state" })).toEqual({ ok: true, value: { maximized: false } });
    expect(await host.invoke("zelno_new_window", { token: token(2) })).toEqual({ ok: true, value: "note-2" });

    await switchTo(MAIN);
    for (let n = 3; n <= 7; n++) {
      expect(await host.invoke("zelno_new_window", { token: token(n) })).toEqual({ ok: true, value: `note-${n}` });
    }
    expect(await host.invoke("zelno_new_window", { token: token(8) })).toEqual({
      ok: false,
      value: "Up to eight note windows can be open at once",
    });
    await waitFor(() => desktop.windows().length === 8, 15_000, "eight windows");

    await switchTo(`${MAIN}?zelno-window=${token(2)}`);
    await host.execute(`setTimeout(() => window.__ZELNO_HOST__.invoke("zelno_window", { action: "close" }), 100);`);
    await waitFor(() => desktop.windows().length === 7, 10_000, "a note window to close");

    await switchTo(MAIN);
    expect(await host.invoke("zelno_new_window", { token: token(9) })).toEqual({ ok: true, value: "note-8" });
  });
});
