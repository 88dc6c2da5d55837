import { describe, expect, it } from "vitest";
import { waitFor } from "./desktop";
import { useHost } from "./webdriver";

const app = useHost("all");

const token = (n: number) => `123e4567-e89b-12d3-a456-${String(n).padStart(12, "0")}`;

const MAIN = "zelno://localhost/index.html";

/** Switches to the window showing `url`, whatever its address says after the "#". */
async function switchTo(url: string): Promise<void> {
  const handles: string[] = await app.host.session("GET", "/window/handles");
  for (const handle of handles) {
    await app.host.session("POST", "/window", { handle });
    if ((await app.host.url()).split("#")[0] === url) return;
  }
  throw new Error(`no window shows ${url}`);
}

describe("note windows", () => {
  it("opens labelled windows, eight in all, and numbers them for good", async () => {
    expect(await app.host.invoke("zelno_new_window", { token: "-".repeat(36) })).toEqual({ ok: true, value: "note-1" });
    expect(await app.host.invoke("zelno_new_window", { token: "-".repeat(35) })).toEqual({
      ok: false,
      value: "Invalid window capability",
    });
    await waitFor(() => app.desktop.windows().length === 2, 30_000, "the first note window");
    expect(app.desktop.windows()[1]).toMatchObject({ width: 1100, height: 760 });

    // The note window is an app window like the main one: frame, commands and all.
    await switchTo(`${MAIN}?zelno-window=${"-".repeat(36)}`);
    await app.host.waitForApp();
    expect(await app.host.invoke("zelno_window", { action: "state" })).toEqual({ ok: true, value: { maximized: false } });
    expect(await app.host.invoke("zelno_new_window", { token: token(2) })).toEqual({ ok: true, value: "note-2" });

    await switchTo(MAIN);
    for (let n = 3; n <= 7; n++) {
      expect(await app.host.invoke("zelno_new_window", { token: token(n) })).toEqual({ ok: true, value: `note-${n}` });
    }
    expect(await app.host.invoke("zelno_new_window", { token: token(8) })).toEqual({
      ok: false,
      value: "Up to eight note windows can be open at once",
    });
    await waitFor(() => app.desktop.windows().length === 8, 30_000, "eight windows");

    // The note window closes itself when the main window says so, so the driver is never
    // attached to a window that goes away under it.
    await switchTo(`${MAIN}?zelno-window=${token(2)}`);
    await app.host.execute(`window.closer = new BroadcastChannel("host-test-close");
      window.closer.onmessage = () => window.__ZELNO_HOST__.invoke("zelno_window", { action: "close" });`);
    await switchTo(MAIN);
    await app.host.execute(`new BroadcastChannel("host-test-close").postMessage("close");`);
    await waitFor(() => app.desktop.windows().length === 7, 30_000, "a note window to close");

    expect(await app.host.invoke("zelno_new_window", { token: token(9) })).toEqual({ ok: true, value: "note-8" });
  });
});
