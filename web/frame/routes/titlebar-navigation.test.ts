import { describe, expect, it } from "vitest";
import { bindTitlebarNavigation, createTitlebarNavigation, type TitlebarNavigation, type TitlebarWindow } from "./titlebar-navigation";

type Pushed = [canBack: boolean, canForward: boolean, back: () => void, forward: () => void];

class FakeWindow implements TitlebarWindow {
  __ZELNO_TITLEBAR__?: { setNavigation(navigation: TitlebarNavigation): void };
  pushed: Pushed[] = [];
  #ready = new Set<() => void>();

  /** The chrome script mounting its title bar. */
  mount(): void {
    this.__ZELNO_TITLEBAR__ = {
      setNavigation: ({ canBack, canForward, back, forward }) => this.pushed.push([canBack, canForward, back, forward]),
    };
    for (const listener of [...this.#ready]) listener();
  }

  get last(): Pushed | undefined {
    return this.pushed.at(-1);
  }

  get listeners(): number {
    return this.#ready.size;
  }

  addEventListener(_: "zelno-titlebar-ready", listener: () => void): void {
    this.#ready.add(listener);
  }

  removeEventListener(_: "zelno-titlebar-ready", listener: () => void): void {
    this.#ready.delete(listener);
  }
}

const back = () => {};
const forward = () => {};

describe("title-bar navigation", () => {
  it("pushes to a title bar that is already there, and on every update", () => {
    const win = new FakeWindow();
    win.mount();
    const bind = createTitlebarNavigation(() => win);
    bind(back, forward);
    bind.update(true, false);
    bind.update(true, true);
    expect(win.pushed.map(([canBack, canForward]) => [canBack, canForward])).toEqual([
      [false, false],
      [true, false],
      [true, true],
    ]);
    expect(win.last?.slice(2)).toEqual([back, forward]);
  });

  it("pushes its current state when the title bar mounts later", () => {
    const win = new FakeWindow();
    const bind = createTitlebarNavigation(() => win);
    bind(back, forward);
    bind.update(true, false);
    expect(win.pushed).toEqual([]);
    win.mount();
    expect(win.pushed).toEqual([[true, false, back, forward]]);
  });

  it("unbinds to disabled buttons that do nothing, and stops listening", () => {
    const win = new FakeWindow();
    win.mount();
    const bind = createTitlebarNavigation(() => win);
    let went = 0;
    const unbind = bind(() => went++, () => went++);
    bind.update(true, true);
    unbind();
    const [canBack, canForward, disabledBack, disabledForward] = win.last!;
    disabledBack();
    disabledForward();
    expect([canBack, canForward, went, win.listeners]).toEqual([false, false, 0, 0]);
  });

  it("leaves a newer binding alone when an older one unbinds late", () => {
    const win = new FakeWindow();
    win.mount();
    const bind = createTitlebarNavigation(() => win);
    const unbindOld = bind(() => {}, () => {});
    bind(back, forward);
    bind.update(true, false);
    unbindOld();
    expect(win.last).toEqual([true, false, back, forward]);
    expect(win.listeners).toBe(1);
  });

  it("does nothing without a window, as in Node", () => {
    const unbind = bindTitlebarNavigation(back, forward);
    bindTitlebarNavigation.update(true, true);
    expect(() => unbind()).not.toThrow();
  });
});
