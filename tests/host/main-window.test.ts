import { describe, expect, it } from "vitest";
import { waitFor } from "./desktop";
import { useHost } from "./webdriver";

const app = useHost();

const pause = (ms: number) => new Promise((r) => setTimeout(r, ms));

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
    await waitFor(async () => (await page())[2] === "false", 5000, "the first state answer");
    expect(await page()).toEqual([1, true, "false", "UTF-8", "Orlu Notes"]);

    await app.host.execute("location.reload()");
    await pause(300);
    await app.host.waitForApp();
    expect((await page())[0]).toBe(1);
  });

  it("maximizes into Restore window and back", async () => {
    const label = () =>
      app.host.execute<string>(`return document.querySelector(".zelno-window-controls button:nth-child(2)").getAttribute("aria-label");`);
    expect(await label()).toBe("Maximize window");
    await app.host.click('.zelno-window-controls button[aria-label="Maximize window"]');
    await waitFor(async () => (await label()) === "Restore window", 5000, "Restore window");
    expect(await app.host.execute("return document.documentElement.dataset.zelnoMaximized")).toBe("true");
    await waitFor(() => app.desktop.windows()[0]!.width === 1600, 5000, "a maximized window");

    await app.host.click('.zelno-window-controls button[aria-label="Restore window"]');
    await waitFor(async () => (await label()) === "Maximize window", 5000, "Maximize window");
    await waitFor(() => app.desktop.windows()[0]!.width === 1100, 5000, "the restored size");
  });

  it("saves what is pending on a close request, then closes, and the change is there next time", async () => {
    // The theme is written to the vault; the close request comes right behind it.
    await app.host.execute(`document.querySelector('.rail-utilities [aria-label="Switch colour theme"]').click();`);
    app.desktop.x("wmctrl", ["-c", "Orlu Notes"]);
    await waitFor(() => app.desktop.windows().length === 0, 10_000, "the window to close");
    await waitFor(() => app.host.hostPids().length === 0, 5000, "the host to exit");

    await app.restart();
    expect(await app.host.execute("return document.documentElement.dataset.theme")).toBe("dark");
  });

  it("closes from the title bar's Close button through the same road", async () => {
    // The window may be gone before the driver hears back from the click.
    await app.host.click('button[aria-label="Close window"]').catch(() => undefined);
    await waitFor(() => app.host.hostPids().length === 0, 10_000, "the host to exit");
  });

  it("closes a window whose page has crashed on a close request", async () => {
    const pids = app.host.hostPids();
    app.desktop.x("pkill", ["-KILL", "-f", "WebKitWebProcess"]);
    await pause(500);
    expect(app.desktop.windows()).toHaveLength(1);
    app.desktop.x("wmctrl", ["-c", "Orlu Notes"]);
    await waitFor(() => app.host.hostPids().length === 0, 5000, "the host to exit");
    expect(pids).toHaveLength(1);
  });

  it("keeps the page home: no foreign navigation, no new web views", async () => {
    const home = await app.host.url();
    for (const target of ["https://example.com/", "http://zelno.localhost:8080/", "data:text/html,hi", "file:///etc/hostname"]) {
      await app.host.execute(`location.href = arguments[0];`, target);
      await pause(300);
      expect(await app.host.url()).toBe(home);
    }
    await app.host.execute(`
      const link = document.createElement("a");
      link.id = "outside"; link.href = "https://example.com/"; link.target = "_blank"; link.textContent = "outside";
      document.querySelector("main").append(link);
      window.opened = window.open("zelno://localhost/index.html");`);
    await app.host.click("#outside");
    await pause(500);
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
  });

  it("rejects unknown actions with the decoding error and ignores a late drag", async () => {
    const refused = await app.host.invoke("zelno_window", { action: "explode" });
    expect(refused.ok).toBe(false);
    expect(String(refused.value)).toMatch(/^invalid args `action` for command `zelno_window`: unknown variant `explode`/);

    // The button is already up: the window must not start following the pointer.
    const before = app.desktop.windows()[0]!;
    expect(await app.host.invoke("zelno_window", { action: "drag" })).toEqual({ ok: true, value: { maximized: false } });
    app.desktop.x("xdotool", ["mousemove", "700", "500", "mousemove", "900", "700"]);
    await pause(300);
    expect(app.desktop.windows()[0]).toMatchObject({ x: before.x, y: before.y });
  });

  it("moves by the title bar with the real pointer and takes the next click", async () => {
    await app.host.execute(`
      const button = document.createElement("button");
      button.id = "probe"; button.textContent = "probe";
      window.probeClicks = 0; button.onclick = () => window.probeClicks++;
      document.querySelector("main").append(button);`);
    const before = app.desktop.windows()[0]!;
    const titleX = before.x + 550;
    const titleY = before.y + 18;
    app.desktop.x("xdotool", ["mousemove", String(titleX), String(titleY), "mousedown", "1"]);
    await pause(200);
    for (let step = 1; step <= 5; step++) {
      app.desktop.x("xdotool", ["mousemove", String(titleX + step * 30), String(titleY + step * 20)]);
      await pause(50);
    }
    app.desktop.x("xdotool", ["mouseup", "1"]);
    await waitFor(() => app.desktop.windows()[0]!.x >= before.x + 100, 5000, "the window to move");

    const rect = await app.host.execute<{ x: number; y: number }>(
      `const r = document.getElementById("probe").getBoundingClientRect(); return { x: r.x + r.width / 2, y: r.y + r.height / 2 };`,
    );
    const moved = app.desktop.windows()[0]!;
    app.desktop.x("xdotool", ["mousemove", String(Math.round(moved.x + rect.x)), String(Math.round(moved.y + rect.y)), "click", "1"]);
    await waitFor(() => app.host.execute<number>("return window.probeClicks"), 5000, "the first click after a move");
  });
});
