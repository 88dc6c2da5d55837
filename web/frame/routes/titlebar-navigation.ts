// Feeds the desktop title bar's Back and Forward buttons. The title bar may mount after the page
// binds, so the state is pushed again when it announces itself.

export interface TitlebarNavigation {
  canBack: boolean;
  canForward: boolean;
  back: () => void;
  forward: () => void;
}

/** The parts of a window the binding uses; the controller is there only inside the desktop host. */
export interface TitlebarWindow {
  __ZELNO_TITLEBAR__?: { setNavigation(navigation: TitlebarNavigation): void } | undefined;
  addEventListener(type: "zelno-titlebar-ready", listener: () => void): void;
  removeEventListener(type: "zelno-titlebar-ready", listener: () => void): void;
}

export interface BindTitlebarNavigation {
  /** Returns the function that unbinds, leaving both buttons disabled. */
  (back: () => void, forward: () => void): () => void;
  update(canBack: boolean, canForward: boolean): void;
}

const ignore = () => {};

/** A binding over the window `getWindow` gives when it is called; none means there is nothing to drive. */
export function createTitlebarNavigation(getWindow: () => TitlebarWindow | undefined): BindTitlebarNavigation {
  let current: TitlebarNavigation = { canBack: false, canForward: false, back: ignore, forward: ignore };
  let listening: TitlebarWindow | undefined;
  let binding = 0;

  const push = () => {
    const controller = getWindow()?.__ZELNO_TITLEBAR__;
    try {
      controller?.setNavigation({ ...current });
    } catch {
      // A title bar being torn down must not break the page's navigation.
    }
  };

  const bind = ((back: () => void, forward: () => void) => {
    const id = ++binding;
    current = { ...current, back, forward };
    const win = getWindow();
    if (win && listening !== win) {
      listening?.removeEventListener("zelno-titlebar-ready", push);
      win.addEventListener("zelno-titlebar-ready", push);
      listening = win;
    }
    push();
    return () => {
      // Only the latest binding may reset; an old one unbinding late leaves the new one alone.
      if (id !== binding) return;
      current = { canBack: false, canForward: false, back: ignore, forward: ignore };
      push();
      listening?.removeEventListener("zelno-titlebar-ready", push);
      listening = undefined;
    };
  }) as BindTitlebarNavigation;

  bind.update = (canBack: boolean, canForward: boolean) => {
    current = { ...current, canBack, canForward };
    push();
  };

  return bind;
}

export const bindTitlebarNavigation: BindTitlebarNavigation = createTitlebarNavigation(() =>
  typeof window === "undefined" ? undefined : (window as unknown as TitlebarWindow),
);
