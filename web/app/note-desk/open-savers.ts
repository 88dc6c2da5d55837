// Every note text this window still has to store, so that locking or closing waits for it.
import type { BodySaver } from "./body-saver";

const savers = new Set<BodySaver>();

export function trackSaver(saver: BodySaver): void {
  savers.add(saver);
}

/** Stores what is left of a saver whose editor is gone, and forgets it once nothing is. */
export function retireSaver(saver: BodySaver): void {
  saver.dispose();
  if (!saver.dirty) {
    savers.delete(saver);
    return;
  }
  saver.flush().then(
    () => savers.delete(saver),
    () => undefined,
  );
}

/** Resolves when every note text is stored; rejects with the first refusal. */
export async function flushNoteSaves(): Promise<void> {
  for (const saver of [...savers]) {
    await saver.flush();
    if (!saver.dirty) savers.delete(saver);
  }
}

export function forgetNoteSaves(): void {
  for (const saver of savers) saver.dispose();
  savers.clear();
}
