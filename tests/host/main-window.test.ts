import { describe, expect, it } from "vitest";
import { waitFor } from "./desktop";
import { useHost } from "./webdriver";

const app = useHost();

/**
 * Returns once the host has decided everything this page asked of it before: the page's
 * messages to the host travel in order, so a bridge call's answer comes after them. The
 * call waits a task, so that a navigation the page scheduled has been asked for first.
 */
const roundTrip = () =>
  app.host.executeAsync(
    `const done = arguments[arguments.length - 1];
     setTimeout(() => window.__ZELNO_HOST__.invoke("zelno_window", { action: "state" }).then(done, done), 0);`,
  );

/** Returns once the window manager has handled every pointer event sent before. */
function syncWindowManager(id: string): Promise<unknown> {
  const above = () => app.desktop.x("xprop", ["-id", id, "_NET_WM_STATE"]).includes("_NET_WM_STATE_ABOVE");
  app.desktop.x("wmctrl", ["-i", "-r", id, "-b", "add,above"]);
  return waitFor(above, 30_000, "the window manager").then(() => {
    app.desktop.x("wmctrl", ["-i", "-r", id, "-b", "remove,above"]);
    return waitFor(() => !above(), 30_000, "the window manager");
  });
}

describe("main window", () => {
  it("opens one frameless 1100×760 window with the title bar mounted once", async () => {
    const windows = app.desktop.windows();
    expect(windows).toHaveLength(1);
    expect(windows[0]).toMatchObject({ width: 1100, height: 760 });
    // Motif hints with the decorations flag set and no decorations asked for.
    expect(app.desktop.x("xprop", ["-id", windows[0]!.id, "_MOTIF_WM_HINTS"])).toMatch(/= 0x2, 0x0, 0x0/);

    const page = () =>
      app.host.execute<[number, boolean, string, string, string]>(
        `return [document.querySelectorAll("[data-zelno-titlebar]").length,
                 document.documentElement.hasAttribute("data-zelno-desktop"),
                 document.documentElement.getAttribute("data-zelno-maximized"),
                 document.characterSet,
                 document.querySelector(".zelno-titlebar-drag").textContent];`,
      );
    await waitFor(async () => (await page())[2] === "false", 30_000, "the first state answer");
    expect(await page()).toEqual([1, true, "false", "UTF-8", "Orlu Notes"]);

    await app.host.execute("window.beforeReload = true; location.reload();");
    await waitFor(
      () => app.host.execute<boolean>("return !window.beforeReload && document.readyState === 'complete';").catch(() => false),
      30_000,
      "the reloaded page",
    );
    await app.host.waitForApp();
    expect((await page())[0]).toBe(1);
  });

  it("goes up with the title bar's Back as pane 1's Back does, and has no Forward", async () => {
    const where = () =>
      app.host.execute<[string, boolean, boolean, string]>(
        `const nav = document.querySelectorAll(".zelno-titlebar-navigation button");
         return [location.hash, nav[0].disabled, nav[1].disabled, document.querySelector(".app-shell main h1")?.textContent ?? ""];`,
      );
    await waitFor(async () => (await where())[0] === "#/notes", 30_000, "the notes address");
    expect(await where()).toEqual(["#/notes", true, true, "All notes"]);

    await app.host.execute(`location.hash = "#/todos";`);
    await waitFor(async () => (await where())[3] === "This page is unavailable.", 30_000, "the unavailable page");
    expect(await where()).toEqual(["#/todos", false, true, "This page is unavailable."]);

    // The workspace's tab bar covers the title bar's buttons, so the press goes to the button itself.
    await app.host.execute(`document.querySelector('.zelno-titlebar-navigation button[aria-label="Back"]').click();`);
    await waitFor(async () => (await where())[0] === "#/notes?library=all", 30_000, "the way up");
    expect(await where()).toEqual(["#/notes?library=all", true, true, "All notes"]);
  });

  it("maximizes into Restore window and back", async () => {
    const label = () =>
      app.host.execute<string>(`return document.querySelector(".zelno-window-controls button:nth-child(2)").getAttribute("aria-label");`);
    expect(await label()).toBe("Maximize window");
    await app.host.click('.zelno-window-controls button[aria-label="Maximize window"]');
    await waitFor(async () => (await label()) === "Restore window", 30_000, "Restore window");
    expect(await app.host.execute("return document.documentElement.dataset.zelnoMaximized")).toBe("true");
    await waitFor(() => app.desktop.windows()[0]!.width === 1600, 30_000, "a maximized window");

    await app.host.click('.zelno-window-controls button[aria-label="Restore window"]');
    await waitFor(async () => (await label()) === "Maximize window", 30_000, "Maximize window");
    await waitFor(() => app.desktop.windows()[0]!.width === 1100, 30_000, "the restored size");
  });

  it("saves what is pending on a close request, then closes, and the change is there next time", async () => {
    // The theme is written to the vault; the close request comes right behind it.
    await app.host.execute(`document.querySelector('[data-app-rail] [data-rail-id="theme"]').click();`);
    app.desktop.x("wmctrl", ["-c", "Orlu Notes"]);
    await waitFor(() => app.desktop.windows().length === 0, 30_000, "the window to close");
    await waitFor(() => app.host.hostPids().length === 0, 30_000, "the host to exit");

    await app.restart();
    expect(await app.host.execute("return document.documentElement.dataset.theme")).toBe("dark");
  });

  it("closes from the title bar's Close button through the same road", async () => {
    // The window may be gone before the driver hears back from the click.
    await app.host.click('button[aria-label="Close window"]').catch(() => undefined);
    await waitFor(() => app.host.hostPids().length === 0, 30_000, "the host to exit");
  });

  // Held still, the host finds the close request and the crash waiting together.
  for (const [when, holdHost] of [["after the host heard of the crash", false], ["before the host hears of the crash", true]] as const) {
    it(`closes a window whose page has crashed on a close request ${when}`, async () => {
      const [host] = app.host.hostPids();
      expect(host).toBeDefined();
      // Only this host's page: other programs' web processes are none of this test's business.
      const pages = app.host.processes().filter(({ name }) => name === "WebKitWebProces");
      expect(pages).toHaveLength(1);
      if (holdHost) process.kill(host!, "SIGSTOP");
      try {
        process.kill(pages[0]!.pid, "SIGKILL");
        await waitFor(() => !app.host.processes().some(({ pid }) => pid === pages[0]!.pid), 30_000, "the page to crash");
        expect(app.desktop.windows()).toHaveLength(1);
        app.desktop.x("wmctrl", ["-c", "Orlu Notes"]);
      } finally {
        if (holdHost) process.kill(host!, "SIGCONT");
      }
      await waitFor(() => app.host.hostPids().length === 0, 30_000, "the host to exit");
    });
  }

  it("keeps the page home: no foreign navigation, no new web views", async () => {
    const home = await app.host.url();
    // A navigation the host lets through unloads the page right after the host's answer.
    await app.host.execute(`window.leaving = []; addEventListener("beforeunload", () => window.leaving.push(location.href));`);
    for (const target of [
      "https://example.com/",
      "http://zelno.localhost/index.html",
      "http://zelno.localhost:8080/",
      "asset://localhost/index.html",
      "data:text/html,hi",
      "file:///etc/hostname",
    ]) {
      await app.host.execute(`location.href = arguments[0];`, target);
      await roundTrip();
      expect(await app.host.execute("return window.leaving")).toEqual([]);
      expect(await app.host.url()).toBe(home);
    }
    await app.host.execute(`
      const link = document.createElement("a");
      link.id = "outside"; link.href = "https://example.com/"; link.target = "_blank"; link.textContent = "outside";
      document.querySelector("main").append(link);
      window.opened = window.open("zelno://localhost/index.html");`);
    await app.host.click("#outside");
    await roundTrip();
    expect(await app.host.execute("return window.opened")).toBeNull();
    expect(await app.host.url()).toBe(home);
    expect(app.desktop.windows()).toHaveLength(1);
  });

  it("serves the embedded assets with their types, the policy header and real 404s", async () => {
    const answers = await app.host.executeAsync<string[][]>(`
      const done = arguments[arguments.length - 1];
      Promise.all(["/index.html", "/todos/today", "/fonts/inter-latin-400-normal.woff2", "/missing.js"].map((path) =>
        fetch(path).then((r) => [path, String(r.status), r.headers.get("content-type"), String(!!r.headers.get("content-security-policy"))])))
        .then(done, (e) => done([[String(e)]]));`);
    expect(answers).toEqual([
      ["/index.html", "200", "text/html; charset=utf-8", "true"],
      ["/todos/today", "200", "text/html; charset=utf-8", "true"],
      ["/fonts/inter-latin-400-normal.woff2", "200", "font/woff2", "false"],
      ["/missing.js", "404", "text/plain; charset=utf-8", "false"],
    ]);

    // The recovery after a part failed to load asks for the page past every cache with HEAD.
    const heads = await app.host.executeAsync<string[]>(`
      const done = arguments[arguments.length - 1];
      Promise.all(["/index.html", "/missing.js"].map((path) =>
        fetch(path, { method: "HEAD", cache: "no-store" }).then((r) => path + " " + r.status)))
        .then(done, (e) => done([String(e)]));`);
    expect(heads).toEqual(["/index.html 200", "/missing.js 404"]);
  });

  it("rejects unknown actions with the decoding error and ignores a late drag", async () => {
    const refused = await app.host.invoke("zelno_window", { action: "explode" });
    expect(refused.ok).toBe(false);
    expect(String(refused.value)).toMatch(/^invalid args `action` for command `zelno_window`: unknown variant `explode`/);

    // The button is already up: the window must not start following the pointer.
    const before = app.desktop.windows()[0]!;
    expect(await app.host.invoke("zelno_window", { action: "drag" })).toEqual({ ok: true, value: { maximized: false } });
    app.desktop.x("xdotool", ["mousemove", "700", "500", "mousemove", "900", "700"]);
    await syncWindowManager(before.id);
    expect(app.desktop.windows()[0]).toMatchObject({ x: before.x, y: before.y });
  });

  it("moves by the title bar with the real pointer and takes the next click", async () => {
    await app.host.execute(`
      const button = document.createElement("button");
      button.id = "probe"; button.textContent = "probe";
      window.probeClicks = 0; button.onclick = () => window.probeClicks++;
      document.querySelector("main").append(button);
      // The host hands the page a button release once the system move has begun.
      window.moveBegun = false; addEventListener("mouseup", () => (window.moveBegun = true), { once: true });`);
    const before = app.desktop.windows()[0]!;
    const titleX = before.x + 550;
    const titleY = before.y + 18;
    app.desktop.x("xdotool", ["mousemove", String(titleX), String(titleY), "mousedown", "1"]);
    await waitFor(() => app.host.execute<boolean>("return window.moveBegun"), 30_000, "the system move to begin");
    await syncWindowManager(before.id);
    for (let step = 1; step <= 5; step++) {
      app.desktop.x("xdotool", ["mousemove", String(titleX + step * 30), String(titleY + step * 20)]);
    }
    app.desktop.x("xdotool", ["mouseup", "1"]);
    await waitFor(() => app.desktop.windows()[0]!.x >= before.x + 100, 30_000, "the window to move");

    const rect = await app.host.execute<{ x: number; y: number }>(
      `const r = document.getElementById("probe").getBoundingClientRect(); return { x: r.x + r.width / 2, y: r.y + r.height / 2 };`,
    );
    const moved = app.desktop.windows()[0]!;
    app.desktop.x("xdotool", ["mousemove", String(Math.round(moved.x + rect.x)), String(Math.round(moved.y + rect.y)), "click", "1"]);
    await waitFor(() => app.host.execute<number>("return window.probeClicks"), 30_000, "the first click after a move");
  });
});
