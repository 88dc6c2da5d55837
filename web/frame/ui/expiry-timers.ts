// Timers for notices that go by themselves: each can be held while the user is on it and,
// once let go, keeps at least a short floor so it does not vanish under the pointer.

export interface ExpiryTimers {
  start(id: number, ms: number): void;
  pause(id: number): void;
  resume(id: number): void;
  stop(id: number): void;
}

interface Timer {
  remaining: number;
  started: number;
  handle: ReturnType<typeof setTimeout> | undefined;
}

export function createExpiryTimers(expire: (id: number) => void, resumeFloorMs: number): ExpiryTimers {
  const timers = new Map<number, Timer>();

  function run(id: number, timer: Timer, ms: number): void {
    timer.remaining = ms;
    timer.started = Date.now();
    timer.handle = setTimeout(() => expire(id), ms);
  }

  return {
    start(id, ms) {
      const timer: Timer = { remaining: ms, started: 0, handle: undefined };
      timers.set(id, timer);
      run(id, timer, ms);
    },
    pause(id) {
      const timer = timers.get(id);
      if (!timer || timer.handle === undefined) return;
      clearTimeout(timer.handle);
      timer.handle = undefined;
      timer.remaining -= Date.now() - timer.started;
    },
    resume(id) {
      const timer = timers.get(id);
      if (!timer || timer.handle !== undefined) return;
      run(id, timer, Math.max(timer.remaining, resumeFloorMs));
    },
    stop(id) {
      const timer = timers.get(id);
      if (timer?.handle !== undefined) clearTimeout(timer.handle);
      timers.delete(id);
    },
  };
}
