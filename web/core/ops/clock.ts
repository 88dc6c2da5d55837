// The app clock: the wall-clock time of Europe/Ljubljana, kept as if it were universal time,
// so that every stored timestamp is a zone-less local text and date arithmetic needs no zone.
const ZONE = "Europe/Ljubljana";

let format: Intl.DateTimeFormat | undefined;

function parts(ms: number): Record<string, number> {
  format ??= new Intl.DateTimeFormat("en-GB", {
    timeZone: ZONE,
    hourCycle: "h23",
    year: "numeric",
    month: "2-digit",
    day: "2-digit",
    hour: "2-digit",
    minute: "2-digit",
    second: "2-digit",
  });
  const out: Record<string, number> = {};
  for (const part of format.formatToParts(ms)) if (part.type !== "literal") out[part.type] = Number(part.value);
  return out;
}

/** The Ljubljana wall-clock reading of a real instant, as milliseconds read as UTC. */
export function wallClockMs(realMs: number): number {
  const p = parts(realMs);
  const whole = Date.UTC(p["year"] ?? 1970, (p["month"] ?? 1) - 1, p["day"] ?? 1, p["hour"] ?? 0, p["minute"] ?? 0, p["second"] ?? 0);
  return whole + (((realMs % 1000) + 1000) % 1000);
}

/** YYYY-MM-DDTHH:MM:SS of a wall-clock millisecond value. */
export function isoOfWallClock(ms: number): string {
  return new Date(ms).toISOString().slice(0, 19);
}

export interface AppClock {
  /** Wall-clock milliseconds. */
  now(): number;
  /** YYYY-MM-DDTHH:MM:SS. */
  iso(): string;
  /** YYYY-MM-DD. */
  today(): string;
}

/** A clock over a source of real time; tests hand in their own. */
export function createAppClock(realNow: () => number = () => Date.now()): AppClock {
  return {
    now: () => wallClockMs(realNow()),
    iso: () => isoOfWallClock(wallClockMs(realNow())),
    today: () => isoOfWallClock(wallClockMs(realNow())).slice(0, 10),
  };
}

const realTime = () => Date.now();
let source: () => number = realTime;

/** The page's one clock. `setClockSource` swaps its source of real time. */
export const appClock: AppClock = createAppClock(() => source());

export function setClockSource(realNow: (() => number) | undefined): void {
  source = realNow ?? realTime;
}
