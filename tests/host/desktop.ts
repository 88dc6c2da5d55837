import { spawn, execFileSync, type ChildProcess } from "node:child_process";
import { mkdtempSync, readdirSync, readFileSync, rmSync, mkdirSync } from "node:fs";
import { createServer } from "node:net";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { fileURLToPath } from "node:url";

export const HOST_BINARY = fileURLToPath(new URL("../../build/orlu-notes", import.meta.url));

/** A private X display with a window manager, so the host runs as on a desktop. */
export class Desktop {
  display = "";
  private processes: ChildProcess[] = [];
  readonly home = mkdtempSync(join(tmpdir(), "orlu-host-"));

  async start(): Promise<void> {
    const xvfb = spawn("Xvfb", ["-displayfd", "1", "-screen", "0", "1600x1000x24", "-nolisten", "tcp"], {
      stdio: ["ignore", "pipe", "ignore"],
    });
    this.processes.push(xvfb);
    const number = await new Promise<string>((ok, fail) => {
      let text = "";
      xvfb.stdout!.on("data", (chunk: Buffer) => {
        text += chunk.toString();
        if (text.includes("\n")) ok(text.trim());
      });
      xvfb.on("exit", (code) => fail(new Error(`Xvfb exited with ${code}`)));
    });
    this.display = `:${number}`;
    const wm = spawn("openbox", ["--sm-disable"], {
      env: { ...this.env(), XDG_DATA_DIRS: "/usr/local/share:/usr/share" },
      stdio: ["ignore", "ignore", "pipe"],
    });
    this.processes.push(wm);
    let said = "";
    wm.stderr!.on("data", (chunk: Buffer) => (said += chunk.toString()));
    await waitFor(
      () => {
        if (wm.exitCode !== null || wm.signalCode !== null) {
          throw new Error(`openbox ended (${wm.exitCode ?? wm.signalCode}) on ${this.display}: ${said.trim()}`);
        }
        return this.x("xprop", ["-root", "_NET_SUPPORTING_WM_CHECK"]).includes("window id");
      },
      30_000,
      `the window manager on ${this.display}`,
    ).catch((error: Error) => {
      throw new Error(`${error.message}\nopenbox said: ${said.trim() || "nothing"}\nxprop: ${this.x("xprop", ["-root", "-len", "0"]).slice(0, 200)}`);
    });
  }

  /** The environment of every program on this desktop: its own data folders and no link handlers. */
  env(extra: Record<string, string> = {}): NodeJS.ProcessEnv {
    const dir = (name: string) => {
      const path = join(this.home, name);
      mkdirSync(path, { recursive: true });
      return path;
    };
    return {
      PATH: process.env.PATH,
      HOME: this.home,
      DISPLAY: this.display,
      XDG_DATA_HOME: dir("data"),
      XDG_CACHE_HOME: dir("cache"),
      XDG_CONFIG_HOME: dir("config"),
      XDG_RUNTIME_DIR: dir("runtime"),
      // No desktop files, so no link handler runs; GSettings still needs its schemas.
      XDG_DATA_DIRS: dir("share"),
      GSETTINGS_SCHEMA_DIR: "/usr/share/glib-2.0/schemas",
      LANG: "C.UTF-8",
      ...extra,
    };
  }

  x(command: string, args: string[]): string {
    try {
      return execFileSync(command, args, { env: this.env(), encoding: "utf8", stdio: ["ignore", "pipe", "ignore"] });
    } catch (error) {
      return String((error as { stdout?: string }).stdout ?? "");
    }
  }

  /** Top-level windows titled `title`, with their geometry and frame hints. */
  windows(title = "Orlu Notes"): Array<{ id: string; x: number; y: number; width: number; height: number }> {
    // The window manager's own list: searching every X window instead trips over the web
    // view's inner windows while they come and go, as when a page crashes.
    const ids = this.x("wmctrl", ["-l"])
      .split("\n")
      .map((line) => /^(0x[0-9a-f]+)\s+-?\d+\s+\S+ (.*)$/.exec(line))
      .filter((match) => match?.[2] === title)
      .map((match) => match![1]!);
    return ids.map((id) => {
      const info = this.x("xwininfo", ["-id", id]);
      const num = (label: string) => Number(new RegExp(`${label}:\\s+(-?\\d+)`).exec(info)?.[1] ?? NaN);
      return { id, x: num("Absolute upper-left X"), y: num("Absolute upper-left Y"), width: num("Width"), height: num("Height") };
    });
  }

  /** Every program still running on this desktop (they all have its HOME), and their children. */
  programs(): RunningProcess[] {
    return processesWith(`HOME=${this.home}`);
  }

  /**
   * Ends the display and waits for everything that ran here, web processes included, to be
   * gone: a web process still writing its caches would make removing the folders fail.
   */
  async stop(): Promise<void> {
    await Promise.all(this.processes.reverse().map(stopProcess));
    this.processes = [];
    await endProcesses(() => this.programs(), "the desktop's programs to exit");
    rmSync(this.home, { recursive: true, force: true });
  }
}

export interface RunningProcess {
  pid: number;
  /** The kernel's name of the program, cut to 15 characters ("WebKitWebProces"). */
  name: string;
}

/**
 * Processes whose environment holds `entry` ("NAME=value"). Children inherit the environment,
 * so this finds a program's helpers even after they outlive or leave their parent.
 */
export function processesWith(entry: string): RunningProcess[] {
  const found: RunningProcess[] = [];
  for (const pid of readdirSync("/proc")) {
    if (!/^\d+$/.test(pid)) continue;
    try {
      // A process that has exited but is not yet reaped shows an empty environment.
      if (!readFileSync(`/proc/${pid}/environ`, "latin1").split("\0").includes(entry)) continue;
      found.push({ pid: Number(pid), name: readFileSync(`/proc/${pid}/comm`, "latin1").trim() });
    } catch {
      // Gone meanwhile, or not ours to read.
    }
  }
  return found;
}

/**
 * Waits for the processes that `list` reports to exit; any still there after a generous
 * wait are killed, and waited for too.
 */
export async function endProcesses(list: () => RunningProcess[], what: string, timeout = 30_000): Promise<void> {
  try {
    await waitFor(() => list().length === 0, timeout, what);
  } catch {
    for (const { pid } of list()) {
      try {
        process.kill(pid, "SIGKILL");
      } catch {
        // Already gone.
      }
    }
    await waitFor(() => list().length === 0, 10_000, what);
  }
}

/** Ends a child and waits for it, so nothing still writes into the folders we remove. */
export function stopProcess(child: ChildProcess): Promise<void> {
  if (child.exitCode !== null || child.signalCode !== null) return Promise.resolve();
  return new Promise((done) => {
    const force = setTimeout(() => child.kill("SIGKILL"), 10_000);
    child.once("exit", () => {
      clearTimeout(force);
      done();
    });
    child.kill("SIGTERM");
  });
}

export async function freePort(): Promise<number> {
  return new Promise((ok) => {
    const server = createServer();
    server.listen(0, "127.0.0.1", () => {
      const address = server.address();
      server.close(() => ok(typeof address === "object" && address ? address.port : 0));
    });
  });
}

type Truthy<T> = Exclude<T, false | 0 | "" | null | undefined>;

/** Polls `probe` until it gives a truthy value, and returns that value. */
export async function waitFor<T>(probe: () => T | Promise<T>, timeout = 15_000, what = "condition"): Promise<Truthy<T>> {
  const end = Date.now() + timeout;
  for (;;) {
    const value = await probe();
    if (value) return value as Truthy<T>;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await new Promise((r) => setTimeout(r, 50));
  }
}
