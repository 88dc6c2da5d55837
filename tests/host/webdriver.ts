import { afterAll, afterEach, beforeAll, beforeEach } from "vitest";
import { spawn, type ChildProcess } from "node:child_process";
import { Desktop, freePort, HOST_BINARY, stopProcess, waitFor } from "./desktop";

const ELEMENT = "element-6066-11e4-a52e-4f735466cecf";

export type ElementRef = { [ELEMENT]: string };

/** The real host, started and driven by WebKitWebDriver on a private desktop. */
export class HostSession {
  private driver?: ChildProcess;
  private base = "";
  private id = "";

  constructor(readonly desktop: Desktop) {}

  async start(): Promise<void> {
    const port = await freePort();
    this.driver = spawn("WebKitWebDriver", [`--port=${port}`], { env: this.desktop.env(), stdio: "ignore" });
    this.base = `http://127.0.0.1:${port}`;
    await waitFor(async () => fetch(`${this.base}/status`).then((r) => r.ok).catch(() => false), 10_000, "WebKitWebDriver");
    const created = await this.command("POST", "/session", {
      capabilities: {
        alwaysMatch: {
          "webkitgtk:browserOptions": { binary: HOST_BINARY, args: ["--automation"] },
        },
      },
    });
    this.id = created.sessionId;
  }

  /** The host process, a child of the driver. */
  hostPids(): number[] {
    if (!this.driver?.pid) return [];
    return this.desktop
      .x("pgrep", ["-P", String(this.driver.pid), "-f", HOST_BINARY])
      .split("\n")
      .filter(Boolean)
      .map(Number);
  }

  async stop(): Promise<void> {
    if (this.id) await this.command("DELETE", `/session/${this.id}`).catch(() => undefined);
    if (this.driver) await stopProcess(this.driver);
  }

  async command(method: string, path: string, body?: unknown): Promise<any> {
    const response = await fetch(`${this.base}${path}`, {
      method,
      headers: { "Content-Type": "application/json" },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const data = (await response.json()) as { value: any; sessionId?: string };
    if (!response.ok) throw new Error(`${method} ${path}: ${JSON.stringify(data.value)}`);
    return path === "/session" ? data.value : data.value;
  }

  session(method: string, path: string, body?: unknown) {
    return this.command(method, `/session/${this.id}${path}`, body);
  }

  execute<T = unknown>(script: string, ...args: unknown[]): Promise<T> {
    return this.session("POST", "/execute/sync", { script, args });
  }

  /** Runs `script` with a final `done` callback argument. */
  executeAsync<T = unknown>(script: string, ...args: unknown[]): Promise<T> {
    return this.session("POST", "/execute/async", { script, args });
  }

  async find(css: string): Promise<ElementRef> {
    return this.session("POST", "/element", { using: "css selector", value: css });
  }

  async click(css: string): Promise<void> {
    const element = await this.find(css);
    await this.session("POST", `/element/${element[ELEMENT]}/click`, {});
  }

  url(): Promise<string> {
    return this.session("GET", "/url");
  }

  /** Calls a host command from the page and reports its answer or rejection. */
  invoke(command: string, args: Record<string, unknown>): Promise<{ ok: boolean; value: unknown }> {
    return this.executeAsync(
      `const done = arguments[arguments.length - 1];
       window.__ZELNO_HOST__.invoke(arguments[0], arguments[1])
         .then((value) => done({ ok: true, value }), (value) => done({ ok: false, value }));`,
      command,
      args,
    );
  }

  waitForApp(): Promise<unknown> {
    return waitFor(
      () => this.execute<boolean>("return !!document.querySelector('[data-zelno-titlebar]') && !!document.querySelector('.app-shell main:not(.opening)');").catch(() => false),
      15_000,
      "the app page",
    );
  }
}

/**
 * A private desktop with the host running on it, fresh for every test (or once for the file).
 * `restart` starts the host again on the same desktop and data, as a user reopening the app.
 */
export function useHost(scope: "each" | "all" = "each") {
  const state = {} as { desktop: Desktop; host: HostSession; restart(): Promise<void> };
  state.restart = async () => {
    await state.host.stop();
    state.host = new HostSession(state.desktop);
    await state.host.start();
    await state.host.waitForApp();
  };
  const [before, after] = scope === "each" ? [beforeEach, afterEach] : [beforeAll, afterAll];
  before(async () => {
    state.desktop = new Desktop();
    await state.desktop.start();
    state.host = new HostSession(state.desktop);
    await state.host.start();
    await state.host.waitForApp();
  });
  after(async () => {
    await state.host.stop();
    await state.desktop.stop();
  });
  return state;
}
