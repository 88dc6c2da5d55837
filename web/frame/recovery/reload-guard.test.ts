import { describe, expect, it, vi } from "vitest";
import { SerialQueue } from "../../core/vault/serial-queue";
import { addReloadCheck, reloadChecks, type ReloadCheck } from "./reload-checks";
import { CHECK_EVERY_MS, createReloadGuard, RELOAD_MARK, settlesAtOnce, type GuardOutcome, type GuardWindow } from "./reload-guard";

const HREF = "http://zelno.localhost/#/notes";

/** A window whose interval runs when the test says, and which records what the guard did. */
function fakeWindow(options: { state?: unknown; head?: () => Promise<{ ok: boolean }> } = {}) {
  const did = {
    intervals: [] as number[],
    cleared: 0,
    heads: [] as Array<[string, unknown]>,
    reloads: 0,
    state: (options.state ?? { kora: 3 }) as unknown,
  };
  let run: (() => void) | null = null;
  const win = {
    setInterval(fn: () => void, ms: number) {
      did.intervals.push(ms);
      run = fn;
      return 7;
    },
    clearInterval() {
      did.cleared += 1;
      run = null;
    },
    fetch(url: string, init: unknown) {
      did.heads.push([url, init]);
      return options.head?.() ?? Promise.resolve({ ok: true });
    },
    location: {
      href: HREF,
      reload: () => (did.reloads += 1),
    },
    history: {
      get state() {
        return did.state;
      },
      replaceState: (state: unknown) => (did.state = state),
    },
    navigator: { onLine: true },
    document: { activeElement: null as Element | null },
  };
  return { win, did, tick: () => run?.() };
}

function setup(overrides: { checks?: ReloadCheck[]; writesIdle?: () => boolean | Promise<boolean>; status?: { online: boolean; pending: number } } = {}, windowOptions = {}) {
  const fake = fakeWindow(windowOptions);
  const outcomes: GuardOutcome[] = [];
  let heard: ((outcome: GuardOutcome) => void) | null = null;
  const guard = createReloadGuard({
    window: fake.win as unknown as GuardWindow,
    status: () => overrides.status ?? { online: true, pending: 0 },
    writesIdle: overrides.writesIdle ?? (() => true),
    checks: () => overrides.checks ?? [],
    report(outcome) {
      outcomes.push(outcome);
      heard?.(outcome);
    },
  });
  /** Runs one round and resolves with how it ended. */
  const round = () =>
    new Promise<GuardOutcome>((done) => {
      heard = done;
      fake.tick();
    });
  return { ...fake, guard, outcomes, round };
}

describe("reload guard", () => {
  it("checks every 2000 ms, asks for the page past the cache, marks the entry and reloads once", async () => {
    const { guard, did, round } = setup();
    guard.start();
    guard.start();
    expect(did.intervals).toEqual([CHECK_EVERY_MS]);
    expect(await round()).toBe("reloading");
    expect(did.heads).toEqual([[HREF, { method: "HEAD", cache: "no-store" }]]);
    expect(did.state).toEqual({ kora: 3, [RELOAD_MARK]: true });
    expect(did.reloads).toBe(1);
    expect(guard.running).toBe(false);
    guard.start();
    expect(did.intervals).toHaveLength(1);
  });

  const busy = () => new Promise<never>(() => undefined);
  it.each<[string, Parameters<typeof setup>[0], (win: ReturnType<typeof fakeWindow>["win"]) => void]>([
    ["the browser is offline", {}, (win) => (win.navigator.onLine = false)],
    ["the vault is offline", { status: { online: false, pending: 0 } }, () => undefined],
    ["changes wait to be written", { status: { online: true, pending: 2 } }, () => undefined],
    ["a write task runs", { writesIdle: () => settlesAtOnce(busy()) }, () => undefined],
    ["focus is in a text field", {}, (win) => (win.document.activeElement = { tagName: "INPUT", type: "text" } as unknown as Element)],
    ["focus is in editable text", {}, (win) => (win.document.activeElement = { tagName: "DIV", isContentEditable: true } as unknown as Element)],
    ["a feature's check says no", { checks: [() => true, () => false] }, () => undefined],
    ["a feature's check fails", { checks: [() => { throw new Error("gone"); }] }, () => undefined],
  ])("does not reload while %s", async (_, overrides, arrange) => {
    const { guard, did, win, round } = setup(overrides);
    arrange(win);
    guard.start();
    expect(await round()).toBe("unsafe");
    expect(did.heads).toEqual([]);
    expect(did.reloads).toBe(0);
    expect(guard.running).toBe(true);
  });

  it("focus on a checkbox does not hold the reload back", async () => {
    const { guard, win, round } = setup();
    win.document.activeElement = { tagName: "INPUT", type: "checkbox" } as unknown as Element;
    guard.start();
    expect(await round()).toBe("reloading");
  });

  it("tries again next round when the page cannot be reached", async () => {
    const answers = [Promise.reject(new TypeError("offline")), Promise.resolve({ ok: false }), Promise.resolve({ ok: true })];
    const { guard, did, round } = setup({}, { head: () => answers.shift()! });
    guard.start();
    expect(await round()).toBe("unreachable");
    expect(await round()).toBe("unreachable");
    expect(did.reloads).toBe(0);
    expect(await round()).toBe("reloading");
    expect(did.heads).toHaveLength(3);
  });

  it("checks again after the answer, so a draft begun meanwhile holds the reload back", async () => {
    let drafting = false;
    let answer: (value: { ok: boolean }) => void = () => undefined;
    const { guard, did, round } = setup({ checks: [() => !drafting] }, { head: () => new Promise((done) => (answer = done)) });
    guard.start();
    const first = round();
    await vi.waitFor(() => expect(did.heads).toHaveLength(1));
    drafting = true;
    answer({ ok: true });
    expect(await first).toBe("unsafe");
    expect(did.reloads).toBe(0);
    expect(did.state).toEqual({ kora: 3 });
  });

  it("does not start on a page that was itself reloaded for this", () => {
    const { guard, did, outcomes } = setup({}, { state: { kora: 1, [RELOAD_MARK]: true } });
    guard.start();
    expect(outcomes).toEqual(["marked"]);
    expect(did.intervals).toEqual([]);
  });
});

describe("settlesAtOnce", () => {
  it("tells an idle write queue from a busy one", async () => {
    const queue = new SerialQueue();
    expect(await settlesAtOnce(queue.idle())).toBe(true);
    let finish: () => void = () => undefined;
    const task = queue.run(() => new Promise<void>((done) => (finish = done)));
    expect(await settlesAtOnce(queue.idle())).toBe(false);
    finish();
    await task;
    expect(await settlesAtOnce(queue.idle())).toBe(true);
    expect(await settlesAtOnce(Promise.reject(new Error("failed")))).toBe(true);
  });
});

describe("addReloadCheck", () => {
  it("holds the reload back until the feature takes its check away", async () => {
    const remove = addReloadCheck(() => false);
    const fake = fakeWindow();
    const guard = createReloadGuard({
      window: fake.win as unknown as GuardWindow,
      status: () => ({ online: true, pending: 0 }),
      writesIdle: () => true,
      checks: reloadChecks,
    });
    try {
      expect(await guard.safe()).toBe(false);
      remove();
      expect(await guard.safe()).toBe(true);
    } finally {
      remove();
    }
  });
});
