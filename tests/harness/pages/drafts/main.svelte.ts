// The body editor and the unsaved notes list on a page of their own, for browser tests: the
// app's styles, a vault stored in this origin's IndexedDB and shared by every page of it (with
// the app's cross-window write lock), a write that fails on demand, and a working dispatch.
import "../../../../web/assets/fonts.css";
import "../../../../web/assets/theme.css";
import "../../../../web/assets/controls.css";
import "./page.css";
import { flushSync, mount } from "svelte";
import {
  createLocalBackend,
  lockCoordination,
  openAutomatically,
  openStore,
  registerCoreOps,
  type VaultDocument,
} from "../../../../web/core/index";
import { app } from "../../../../web/frame/app-store.svelte";
import { dispatch, installDispatch } from "../../../../web/frame/dispatch";
import { installEscape } from "../../../../web/frame/layers/escape-key";
import ToastHost from "../../../../web/frame/ToastHost.svelte";
import { createDraftRegistry } from "../../../../web/editor/drafts/draft-registry";
import { createWriteGate } from "../../../../web/editor/drafts/write-gate";
import { createBodyWriter, dispatchBodySend } from "../../../../web/editor/drafts/body-writer";
import { flushAll } from "../../../../web/editor/drafts/flush-all";
import type { DraftsDoor, Shown } from "./door";
import { draftsVault } from "./vault";
import Sheet from "./Sheet.svelte";

const STORE = "drafts-page";

registerCoreOps();

/** The stored vault: the first page to get here seeds it, the others open what it stored. */
async function openVault() {
  const db = await openStore(STORE);
  return navigator.locks.request("drafts-page-seed", async () => {
    const opened = await openAutomatically(db, STORE);
    if (!opened) throw new Error("the test vault needs its passphrase");
    if (opened.document.recs.some((rec) => rec.id === "item:plan")) return { db, ...opened };
    const document = draftsVault();
    await opened.session.persist(document);
    return { db, session: opened.session, document };
  });
}

const { db, session, document: opened } = await openVault();

let failure: string | null = null;
const backend = createLocalBackend({
  document: opened,
  persist: (doc: VaultDocument) => (failure === null ? session.persist(doc).then(() => undefined) : Promise.reject(new Error(failure))),
  coordination: lockCoordination(session, navigator.locks),
});
backend.onRemote((event) => (app.state = event.state));
app.state = backend.init().state;
installDispatch(backend);

installEscape();
mount(ToastHost, { target: document.body });

const send = dispatchBodySend(dispatch);
const registry = createDraftRegistry({ channel: `local\u0000${STORE}`, send, stored: (id) => app.state.bodyOf(id) });
const gate = createWriteGate();
const writer = createBodyWriter(send);

const shown = $state<Shown>({ id: "item:plan", inline: false, hideLeadingH1: false });
const reopened: string[] = [];

mount(Sheet, {
  target: document.getElementById("page") as HTMLElement,
  props: {
    shown,
    registry,
    gate,
    writer,
    reopen: (id: string) => {
      reopened.push(id);
      flushSync(() => (shown.id = id));
    },
  },
});

const door: DraftsDoor = Object.freeze({
  show(next: Partial<Shown>) {
    flushSync(() => Object.assign(shown, next));
  },
  fail(message: string | null) {
    failure = message;
  },
  async stored(id: string) {
    const fresh = await openAutomatically(db, STORE);
    const found = fresh?.document.bodies.find(([key]) => key === id);
    return found ? found[1] : null;
  },
  refresh: () => backend.refresh(),
  async flushAll() {
    try {
      await flushAll({ registry, gate, idle: () => backend.flush() });
      return null;
    } catch (error) {
      return error instanceof Error ? error.message : String(error);
    }
  },
  async run(op: string, args: Record<string, unknown>) {
    return (await dispatch(op, args, { quiet: true })) !== undefined;
  },
  reopened: () => [...reopened],
  theme(name: "light" | "dark") {
    document.documentElement.dataset["theme"] = name;
  },
});

Object.defineProperty(window, "__ZELNO_DRAFTS__", { value: door, enumerable: false });
