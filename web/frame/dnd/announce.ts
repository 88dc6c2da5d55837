// Spoken progress of a drag, in a polite live region; the same text twice within 1500 ms is
// said once.
export const REPEAT_MS = 1500;

export interface Announcer {
  announce(text: string): void;
}

export function createAnnouncer(write: (text: string) => void, now: () => number = () => performance.now()): Announcer {
  let last = "";
  let at = -Infinity;
  return {
    announce(text) {
      if (!text) return;
      const time = now();
      if (text === last && time - at < REPEAT_MS) return;
      last = text;
      at = time;
      write(text);
    },
  };
}

let region: HTMLElement | null = null;

/** The page's polite live region, made the first time something is said. */
function liveRegion(): HTMLElement {
  if (!region?.isConnected) {
    region = document.querySelector<HTMLElement>("[data-live-region]");
    if (!region) {
      region = document.createElement("div");
      region.className = "visually-hidden";
      region.dataset["liveRegion"] = "";
      region.setAttribute("role", "status");
      region.setAttribute("aria-live", "polite");
      document.body.append(region);
    }
  }
  return region;
}

const page = createAnnouncer((text) => {
  liveRegion().textContent = text;
});

export function announce(text: string): void {
  page.announce(text);
}
