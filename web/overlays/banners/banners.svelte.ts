// Banners: short notices at the window's top corner, at most three, each gone after 12 s
// unless the user is on it. The reminders fill them; this holds no reminder logic.
import { createExpiryTimers } from "../../frame/ui/expiry-timers";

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

let lastId = 0;
const timers = createExpiryTimers((id) => dismissBanner(id), RESUME_FLOOR_MS);

class BannerList {
  /** Oldest first. */
  items = $state.raw<BannerItem[]>([]);
}

export const banners = new BannerList();

/** Shows a banner; the id lets the caller dismiss it early. */
export function pushBanner(request: BannerRequest): number {
  const id = ++lastId;
  const items = banners.items.filter((item) => {
    const replaced = request.key !== undefined && item.key === request.key;
    if (replaced) timers.stop(item.id);
    return !replaced;
  });
  items.push({ ...request, id });
  while (items.length > MAX_BANNERS) timers.stop(items.shift()!.id);
  banners.items = items;
  timers.start(id, BANNER_MS);
  return id;
}

export function dismissBanner(id: number): void {
  timers.stop(id);
  if (banners.items.some((item) => item.id === id)) banners.items = banners.items.filter((item) => item.id !== id);
}

/** The newest banner, or the newest that passes `test`. */
export function newestBanner(test: (item: BannerItem) => boolean = () => true): BannerItem | undefined {
  return banners.items.findLast(test);
}

/** Holds the banner while the pointer or focus is on it. */
export function pauseBanner(id: number): void {
  timers.pause(id);
}

export function resumeBanner(id: number): void {
  timers.resume(id);
}
