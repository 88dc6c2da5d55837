import { afterAll, afterEach, beforeAll, beforeEach } from "vitest";
import { spawn, type ChildProcess } from "node:child_process";
import { randomUUID } from "node:crypto";
import {
  Desktop,
  endProcesses,
  freePort,
  HOST_BINARY,
  processesWith,
  stopProcess,
  waitFor,
  type RunningProcess,
} from "./desktop";

const ELEMENT = "element-6066-11e4-a52e-4f735466cecf";

export type ElementRef = { [ELEMENT]: string };

/** The real host, started and driven by WebKitWebDriver on a private desktop. */
export class HostSession {
  private driver?: ChildProcess;
  private base = "";
  private id = "";
  // Inherited by the driver, the host and the host's web processes: how we find them all.
  private readonly mark = `ORLU_HOST_SESSION=${randomUUID()}`;

  constructor(readonly desktop: Desktop) {}

  async start(): Promise<void> {
    const port = await freePort();
    const [name, value] = this.mark.split("=") as [string, string];
    this.driver = spawn("WebKitWebDriver", [`--port=${port}`], { env: this.desktop.env({ [name]: value }), stdio: "ignore" });
    this.base = `http://127.0.0.1:${port}`;
    await waitFor(async () => fetch(`${this.base}/status`).then((r) => r.ok).catch(() => false), 30_000, "WebKitWebDriver");
    const created = await this.command("POST", "/session", {
      capabilities: {
        alwaysMatch: {
          "webkitgtk:browserOptions": { binary: HOST_BINARY, args: ["--automation"] },
        },
      },
    });
    this.id = created.sessionId;
  }

  /** The driver, the host and the host's web and network processes, while they run. */
  processes(): RunningProcess[] {
    return processesWith(this.mark);
  }

  /** The host process (the driver starts it). */
  hostPids(): number[] {
    return this.processes()
      .filter(({ name }) => name === "orlu-notes")
      .map(({ pid }) => pid);
  }

  /** Ends the session and returns once the host and every process it started have exited. */
  async stop(): Promise<void> {
    if (this.id) await this.command("DELETE", `/session/${this.id}`).catch(() => undefined);
    this.id = "";
    await endProcesses(() => this.processes().filter(({ name }) => name !== "WebKitWebDriver"), "the host to exit");
    if (this.driver) await stopProcess(this.driver);
    await endProcesses(() => this.processes(), "the host's processes to exit");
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
      30_000,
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
