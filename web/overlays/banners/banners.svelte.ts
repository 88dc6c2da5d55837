// Banners: short notices at the window's top corner, at most three, each gone after 12 s
// unless the user is on it. The reminders fill them; this holds no reminder logic.
export const BANNER_MS = 12000;
/** What a banner keeps at least once the user leaves it. */
export const RESUME_FLOOR_MS = 1500;
export const MAX_BANNERS = 3;

export interface BannerAction {
  label: string;
  run: () => void;
  /** A key label shown beside the button, such as "Alt+D". */
  keys?: string;
}

export interface BannerRequest {
  title: string;
  /** The line under the title. */
  text?: string;
  actions?: BannerAction[];
  /** A newer banner with the same key takes this one's place. */
  key?: string;
  /** What the banner is about, such as a record id. */
  owner?: string;
}

export interface BannerItem extends BannerRequest {
  id: number;
}

interface Timer {
  remaining: number;
  started: number;
  handle: ReturnType<typeof setTimeout> | undefined;
}

let lastId = 0;
const timers = new Map<number, Timer>();

class BannerList {
  /** Oldest first. */
  items = $state.raw<BannerItem[]>([]);
}

export const banners = new BannerList();

function run(id: number, ms: number): void {
  const timer = timers.get(id);
  if (!timer) return;
  timer.remaining = ms;
  timer.started = Date.now();
  timer.handle = setTimeout(() => dismissBanner(id), ms);
}

function forget(id: number): void {
  const timer = timers.get(id);
  if (timer?.handle !== undefined) clearTimeout(timer.handle);
  timers.delete(id);
}

/** Shows a banner; the id lets the caller dismiss it early. */
export function pushBanner(request: BannerRequest): number {
  const id = ++lastId;
  const items = banners.items.filter((item) => {
    const replaced = request.key !== undefined && item.key === request.key;
    if (replaced) forget(item.id);
    return !replaced;
  });
  items.push({ ...request, id });
  while (items.length > MAX_BANNERS) forget(items.shift()!.id);
  banners.items = items;
  timers.set(id, { remaining: 0, started: 0, handle: undefined });
  run(id, BANNER_MS);
  return id;
}

export function dismissBanner(id: number): void {
  forget(id);
  if (banners.items.some((item) => item.id === id)) banners.items = banners.items.filter((item) => item.id !== id);
}

/** The newest banner, or the newest that passes `test`. */
export function newestBanner(test: (item: BannerItem) => boolean = () => true): BannerItem | undefined {
  return banners.items.findLast(test);
}

/** Holds the banner while the pointer or focus is on it. */
export function pauseBanner(id: number): void {
  const timer = timers.get(id);
  if (!timer || timer.handle === undefined) return;
  clearTimeout(timer.handle);
  timer.handle = undefined;
  timer.remaining -= Date.now() - timer.started;
}

export function resumeBanner(id: number): void {
  const timer = timers.get(id);
  if (!timer || timer.handle !== undefined) return;
  run(id, Math.max(timer.remaining, RESUME_FLOOR_MS));
}
