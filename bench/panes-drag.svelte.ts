// The measured part of bench/panes.bench.ts, compiled as the browser build compiles it so that
// the stores' reactivity runs for real: a splitter drag over the pane-size store, with a
// reader per pane as a workspace would have.
import { flushSync } from "svelte";
import type { Prefs } from "../web/core/index";
import { app } from "../web/frame/app-store.svelte";
import { PANE_LIMITS, type PaneKind } from "../web/frame/panes/pane-limits";
import { paneSizes } from "../web/frame/panes/pane-sizes.svelte";
import { getPref, installPrefs } from "../web/frame/prefs/pref-store.svelte";
import { createPrefsWriter } from "../web/frame/prefs/prefs-writer";

const KINDS = Object.keys(PANE_LIMITS) as PaneKind[];

export interface DragRun {
  /** Milliseconds of each frame: one drag step and everything that redraws because of it. */
  frames: number[];
  /** Milliseconds of the drag's end, its write included. */
  end: number;
  savesDuring: number;
  savesAfter: number;
  readerRuns: number;
}

export async function dragRun(frameCount: number): Promise<DragRun> {
  let stored: Prefs = { recent: ["item:a"], panes: { sidebar: { size: 240 } } };
  let saves = 0;
  const writer = createPrefsWriter(
    {
      prefs: () => structuredClone(stored),
      async savePrefs(next) {
        saves += 1;
        stored = structuredClone(next);
      },
    },
    (message) => {
      throw new Error(message);
    },
  );
  installPrefs({ theme: "light", ...stored }, writer.change);
  app.width = 1512;

  let readerRuns = 0;
  const stop = $effect.root(() => {
    for (const kind of KINDS) {
      // What a pane and its splitter read: the shown width, the flags, the limits' maximum.
      const shown = $derived(paneSizes.want(kind));
      $effect(() => {
        void shown;
        void paneSizes.collapsed(kind);
        void paneSizes.animating(kind);
        void paneSizes.dragging;
        readerRuns += 1;
      });
    }
    $effect(() => {
      void getPref("theme");
      readerRuns += 1;
    });
  });
  flushSync();

  const frames: number[] = [];
  paneSizes.begin("tree", 280);
  for (let i = 1; i <= frameCount; i++) {
    const t0 = performance.now();
    // Out to 400 px and back, as a hand does.
    paneSizes.drag(280 + Math.round(120 * Math.sin((Math.PI * i) / frameCount)) + (i % 3));
    flushSync();
    frames.push(performance.now() - t0);
  }
  const savesDuring = saves;
  const t0 = performance.now();
  paneSizes.end();
  flushSync();
  const end = performance.now() - t0;
  await writer.flush();
  // Past the delayed write, which must not write again.
  await new Promise((done) => setTimeout(done, 400));
  await writer.flush();
  stop();
  installPrefs({});
  return { frames, end, savesDuring, savesAfter: saves, readerRuns };
}
