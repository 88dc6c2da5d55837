import { execFileSync } from "node:child_process";
import { resolve } from "node:path";
import { describe, expect, inject, it } from "vitest";
import type { Page } from "playwright-core";
import { useBrowser } from "../../tests/harness/browser";

// Exactly the text the host injects, printed by the host's own assembly code.
const chromeScript = execFileSync(resolve(__dirname, "../../build/chrome-script"), { encoding: "utf8" });

// Stands in for the desktop host: records every command and answers like the real one.
const fakeHost = `
  window.hostCalls = [];
  window.hostMaximized = false;
  window.hostDown = false;
  window.__ZELNO_HOST__ = {
    invoke(command, args) {
      window.hostCalls.push(args.action);
      if (window.hostDown) return Promise.reject("host unreachable");
      if (args.action === "toggle-maximize") window.hostMaximized = !window.hostMaximized;
      return Promise.resolve({ maximized: window.hostMaximized });
    },
  };`;

const calls = (page: Page) => page.evaluate(() => (window as unknown as { hostCalls: string[] }).hostCalls);
const resetCalls = (page: Page) => page.evaluate(() => ((window as unknown as { hostCalls: string[] }).hostCalls = []));

describe("window chrome", () => {
  const browser = useBrowser();

  async function openApp(init: string[] = [fakeHost]) {
    const page = await browser.open("/", [...init, chromeScript]);
    await page.locator("[data-zelno-titlebar]").waitFor();
    await expect.poll(() => calls(page)).toContain("state");
    return page;
  }

  it("mounts the title bar with its buttons, edges and globals", async () => {
    const page = await browser.open("/", [
      fakeHost,
      `window.readyEvents = 0; addEventListener("zelno-titlebar-ready", () => window.readyEvents++);`,
      chromeScript,
    ]);
    const bar = page.getByRole("banner", { name: "Orlu Notes window" });
    await bar.waitFor();
    const shape = await page.evaluate(() => {
      const header = document.body.firstElementChild!;
      return {
        first: header.matches("header.zelno-titlebar[data-zelno-titlebar]"),
        children: [...header.children].map((c) => c.className),
        buttons: [...header.querySelectorAll("button")].map((b) => [
          b.getAttribute("aria-label"),
          b.title,
          b.type,
          b.disabled,
          b.querySelector("svg")!.getAttribute("aria-hidden"),
          b.querySelector("path")!.getAttribute("d"),
        ]),
        desktop: document.documentElement.getAttribute("data-zelno-desktop"),
        maximized: document.documentElement.getAttribute("data-zelno-maximized"),
        ready: (window as unknown as { readyEvents: number }).readyEvents,
        controller: typeof (window as unknown as { __ZELNO_TITLEBAR__?: { setNavigation: unknown } }).__ZELNO_TITLEBAR__
          ?.setNavigation,
        title: header.querySelector("[data-zelno-drag]")!.textContent,
      };
    });
    expect(shape).toEqual({
      first: true,
      children: [
        "zelno-titlebar-navigation",
        "zelno-titlebar-drag",
        "zelno-window-controls",
        "zelno-window-status",
        ...["north", "south", "east", "west", "north-east", "north-west", "south-east", "south-west"].map(
          (edge) => `zelno-window-resize zelno-window-resize-${edge}`,
        ),
      ],
      buttons: [
        ["Back", "Back", "button", true, "true", "M14 6l-6 6 6 6M8 12h12"],
        ["Forward", "Forward", "button", true, "true", "M10 6l6 6-6 6M4 12h12"],
        ["Minimize window", "Minimize window", "button", false, "true", "M5 12h14"],
        ["Maximize window", "Maximize window", "button", false, "true", "M6 6h12v12H6z"],
        ["Close window", "Close window", "button", false, "true", "M6 6l12 12M18 6L6 18"],
      ],
      desktop: "",
      maximized: "false",
      ready: 1,
      controller: "function",
      title: "Orlu Notes",
    });
    const height = await bar.evaluate((el) => el.getBoundingClientRect().height);
    expect(height).toBe(36);
  });

  it("mounts once: running the script again returns the first controller", async () => {
    const page = await openApp();
    const same = await page.evaluate((script) => {
      const first = (window as unknown as { __ZELNO_TITLEBAR__: object }).__ZELNO_TITLEBAR__;
      new Function(script)();
      return (
        first === (window as unknown as { __ZELNO_TITLEBAR__: object }).__ZELNO_TITLEBAR__ &&
        document.querySelectorAll("[data-zelno-titlebar]").length === 1
      );
    }, chromeScript);
    expect(same).toBe(true);
  });

  it("maximizes into Restore window, hides the edges, and restores", async () => {
    const page = await openApp();
    await resetCalls(page);
    await page.getByRole("button", { name: "Maximize window" }).click();
    const restore = page.getByRole("button", { name: "Restore window" });
    await restore.waitFor();
    expect(await restore.getAttribute("title")).toBe("Restore window");
    expect(await restore.locator("path").getAttribute("d")).toBe("M8 8h10v10H8zM6 15H4V4h11v2");
    expect(await page.evaluate(() => document.documentElement.dataset.zelnoMaximized)).toBe("true");
    await expect.poll(() => page.locator(".zelno-window-resize-east").isVisible()).toBe(false);
    // A press on a hidden edge, dispatched anyway, sends nothing while maximized.
    await page.locator(".zelno-window-resize-east").dispatchEvent("mousedown", { button: 0 });
    await restore.click();
    await page.getByRole("button", { name: "Maximize window" }).waitFor();
    expect(await calls(page)).toEqual(["toggle-maximize", "toggle-maximize"]);
    expect(await page.locator(".zelno-window-resize-east").isVisible()).toBe(true);
  });

  it("drags by the title text, maximizes on a double press, never drags from a button", async () => {
    const page = await openApp();
    // The notes workspace hides the title text under its own tab row; the title bar is tried
    // as it stands outside it.
    await page.getByRole("main", { name: "Notes" }).waitFor();
    await page.evaluate(() => document.documentElement.removeAttribute("data-zelno-note-workspace"));
    await resetCalls(page);
    const title = page.locator("[data-zelno-drag]");
    await title.click();
    await title.click({ button: "right" });
    await title.dblclick();
    await page.getByRole("button", { name: "Minimize window" }).click();
    await page.evaluate(() => {
      const inner = document.createElement("button");
      inner.id = "in-title";
      document.querySelector("[data-zelno-drag]")!.append(inner);
    });
    await page.locator("#in-title").dispatchEvent("mousedown", { button: 0 });
    await expect.poll(() => calls(page)).toEqual(["drag", "drag", "toggle-maximize", "minimize"]);
  });

  it("starts a resize from each edge while restored", async () => {
    const page = await openApp();
    await resetCalls(page);
    for (const edge of ["north", "south-west"]) {
      await page.locator(`.zelno-window-resize-${edge}`).dispatchEvent("mousedown", { button: 0 });
    }
    await page.locator(".zelno-window-resize-east").dispatchEvent("mousedown", { button: 2 });
    await expect.poll(() => calls(page)).toEqual(["resize-north", "resize-south-west"]);
  });

  it("reports an unreachable host and clears it on the next good answer", async () => {
    const page = await openApp();
    await page.evaluate(() => ((window as unknown as { hostDown: boolean }).hostDown = true));
    await page.getByRole("button", { name: "Minimize window" }).click();
    const status = page.locator(".zelno-titlebar").getByRole("status");
    await expect.poll(() => status.textContent()).toBe("Window control unavailable. Use the desktop window menu.");
    await page.evaluate(() => ((window as unknown as { hostDown: boolean }).hostDown = false));
    await page.getByRole("button", { name: "Minimize window" }).click();
    await expect.poll(() => status.textContent()).toBe("");
  });

  it("asks the page to close from the Close button even without a host", async () => {
    const page = await browser.open("/", [
      `window.closeRequests = 0; addEventListener("zelno-close-request", () => window.closeRequests++);`,
      chromeScript,
    ]);
    await page.locator("[data-zelno-titlebar]").waitFor();
    await page.getByRole("button", { name: "Close window" }).click();
    expect(await page.evaluate(() => (window as unknown as { closeRequests: number }).closeRequests)).toBe(1);
  });

  it("queries the state once, 80 ms after a burst of resizes", async () => {
    const page = await openApp();
    await resetCalls(page);
    // One burst, faster than the debounce however loaded the machine is.
    await page.evaluate(() => {
      for (let i = 0; i < 4; i++) window.dispatchEvent(new Event("resize"));
    });
    await expect.poll(() => calls(page)).toEqual(["state"]);
    await page.waitForTimeout(200);
    expect(await calls(page)).toEqual(["state"]);
  });

  it("wires Back and Forward through setNavigation and disposes cleanly", async () => {
    const page = await openApp();
    // The unlocked app binds its own navigation once it is up; this test's comes after it.
    await page.getByRole("main", { name: "Notes" }).waitFor();
    await page.evaluate(() => {
      const w = window as unknown as { went: string[]; __ZELNO_TITLEBAR__: { setNavigation(n: object): void } };
      w.went = [];
      w.__ZELNO_TITLEBAR__.setNavigation({
        canBack: true,
        canForward: false,
        back: () => w.went.push("back"),
        forward: () => w.went.push("forward"),
      });
    });
    // The notes workspace draws its own tab row over the title bar and hides these buttons, so
    // the press goes to the button itself.
    const navigation = page.locator(".zelno-titlebar-navigation");
    expect(await navigation.locator('button[aria-label="Forward"]').isDisabled()).toBe(true);
    await navigation.locator('button[aria-label="Back"]').dispatchEvent("click");
    expect(await page.evaluate(() => (window as unknown as { went: string[] }).went)).toEqual(["back"]);

    await page.evaluate(() => (window as unknown as { __ZELNO_TITLEBAR__: { dispose(): void } }).__ZELNO_TITLEBAR__.dispose());
    expect(
      await page.evaluate(() => [
        document.querySelector("[data-zelno-titlebar]"),
        document.documentElement.hasAttribute("data-zelno-desktop"),
        "__ZELNO_TITLEBAR__" in window,
      ]),
    ).toEqual([null, false, false]);
  });

  it("stays out of pages that are not the app and out of frames", async () => {
    const page = await browser.open("/", [fakeHost, chromeScript]);
    await page.locator("[data-zelno-titlebar]").waitFor();
    await page.context().route("http://zelno.localhost/framed.html", (route) =>
      route.fulfill({ contentType: "text/html", body: "<!doctype html><body><p>inside</p>" }),
    );
    const frameHost = await page.context().newPage();
    await frameHost.route("http://zelno.localhost/outer.html", (route) =>
      route.fulfill({ contentType: "text/html", body: '<!doctype html><body><iframe src="/framed.html"></iframe>' }),
    );
    await frameHost.addInitScript(chromeScript);
    await frameHost.goto("http://zelno.localhost/outer.html");
    const inner = frameHost.frameLocator("iframe").locator("p");
    await inner.waitFor();
    expect(await frameHost.frames()[1]!.evaluate(() => document.querySelector("[data-zelno-titlebar]"))).toBeNull();

    // The same page from another origin: a local server on a port is not the app.
    const elsewhere = await page.context().newPage();
    await elsewhere.addInitScript(chromeScript);
    await elsewhere.goto(`http://127.0.0.1:${inject("serverPort")}/`);
    await elsewhere.locator(".app-shell").waitFor();
    expect(await elsewhere.evaluate(() => document.querySelector("[data-zelno-titlebar]"))).toBeNull();
  });
});
