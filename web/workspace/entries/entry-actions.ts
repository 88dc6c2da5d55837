// The actions on one note or folder that every list and page offers: its menu, rename, move,
// step up or down, archive, copy link and delete. Failures are toasts; nothing changes until an
// op succeeded.
import { tick } from "svelte";
import { deleteCheck, hasBody, isFolder, recordRoute, type OpError, type VaultRecord } from "../../core/index";
import { app } from "../../frame/app-store.svelte";
import { dispatch } from "../../frame/dispatch";
import { toast } from "../../frame/toasts.svelte";
import { confirm, openMenu, openPicker, type MenuItem } from "../../overlays/index";
import { renameMessage } from "../../editor/drafts/body-editor";
import { deleteBlock, deleteRequest } from "../delete-request";
import { entryMenu, entryMenuLabel, type EntryAction, type EntryList, type EntryMenuItem } from "../entry-menu";
import type { TreeSort } from "../tree-sort";
import type { NoteWorkspace } from "../workspace.svelte";
import { entryLink, entryName, renameCall, showsRoute, stepPlacement } from "./entry-calls";

export interface EntryMenuOptions {
  /** The Files tree's order, or the folder page's. */
  sort: TreeSort;
  list: EntryList;
  /** Renames a folder in place instead of the rename dialog; on the folder page, any entry. */
  renameInline?: (id: string) => void;
  /** The folder page's wording: "Delete folder…" or "Delete note…", its own step reason. */
  page?: boolean;
}

const messageOf = (error: unknown) => (error instanceof Error ? error.message : String(error));

function fail(error: unknown): void {
  toast(messageOf(error) || "Could not save", { tone: "error" });
}

/** Saves pending edits; false (with the failure shown) when that fails. */
async function flushed(ws: NoteWorkspace): Promise<boolean> {
  try {
    await ws.host.flush();
    return true;
  } catch (error) {
    fail(error);
    return false;
  }
}

function recordOf(ws: NoteWorkspace, id: string): VaultRecord | undefined {
  return ws.host.state().resolve(id);
}

const PAGE_STEP_REASON = "Choose Custom order to rearrange.";

/** The folder page says its own words where the sidebar's lists speak of Files. */
function pageWording(item: EntryMenuItem, rec: VaultRecord): EntryMenuItem {
  if (item.action === "delete") return { ...item, label: isFolder(rec) ? "Delete folder…" : "Delete note…" };
  if ((item.action === "move-up" || item.action === "move-down") && item.disabled === "Choose Custom order in Files to rearrange.") {
    return { ...item, disabled: PAGE_STEP_REASON };
  }
  return item;
}

async function runAction(ws: NoteWorkspace, rec: VaultRecord, action: EntryAction, options: EntryMenuOptions, anchor: HTMLElement | null): Promise<void> {
  const id = rec.id;
  switch (action) {
    case "open":
      await openEntry(ws, id);
      return;
    case "new-note":
      await ws.newNote(ws.activePane, { folder: id });
      return;
    case "new-folder":
      await newFolderHere(ws, id);
      return;
    case "open-pane":
      await ws.addNotePane(id);
      return;
    case "open-window":
      await ws.openInWindow(id);
      return;
    case "rename":
      if (options.renameInline && (options.page || isFolder(rec))) options.renameInline(id);
      else await renameEntry(ws, id);
      return;
    case "move":
      await moveEntries(ws, [id], anchor);
      return;
    case "move-up":
    case "move-down":
      await moveEntryStep(ws, id, action === "move-up" ? -1 : 1, options.sort);
      return;
    case "copy-link":
      await copyEntryLink(id);
      return;
    case "archive":
    case "restore":
      await toggleArchive(ws, id);
      return;
    case "delete":
      await deleteEntry(ws, id);
      return;
  }
}

/** The entries of an entry's menu, each running its action. */
export function entryMenuItems(ws: NoteWorkspace, id: string, options: EntryMenuOptions, anchor: HTMLElement | null = null): MenuItem[] {
  const state = ws.host.state();
  const rec = state.resolve(id);
  if (!rec) return [];
  const items = entryMenu(state, rec.id, { sort: options.sort, list: options.list, noteWindows: ws.host.onWindow !== undefined });
  return items.map((entry): MenuItem => {
    if (entry.separator) return { separator: true };
    const item = options.page ? pageWording(entry, rec) : entry;
    const action = item.action;
    return {
      label: item.label,
      disabled: item.disabled,
      ...(item.danger ? { danger: true } : {}),
      ...(action ? { run: () => void runAction(ws, rec, action, options, anchor).catch(fail) } : {}),
    };
  });
}

/** Opens "Actions for <title>" at a control or a point. */
export function openEntryMenu(ws: NoteWorkspace, id: string, at: HTMLElement | { x: number; y: number }, options: EntryMenuOptions): void {
  const anchor = at instanceof HTMLElement ? at : null;
  const items = entryMenuItems(ws, id, options, anchor);
  if (items.length === 0) return;
  const label = entryMenuLabel(ws.host.state(), id);
  openMenu(anchor ? { anchor, items, label } : { point: at as { x: number; y: number }, items, label });
}

/** A folder's page, or a note in the active pane; pending edits are saved first. */
export async function openEntry(ws: NoteWorkspace, id: string): Promise<void> {
  const rec = recordOf(ws, id);
  if (!rec) return;
  if (hasBody(rec)) {
    await ws.open(ws.activePane, rec.id);
    return;
  }
  await ws.run(() => ws.host.router.go(recordRoute(rec)));
}

/** Shows Files with the inline new-folder row open in the folder. */
async function newFolderHere(ws: NoteWorkspace, folder: string): Promise<void> {
  ws.sidebar.showView("files");
  // A sidebar that was hidden mounts its tree only now.
  if (!ws.sidebar.tree) await tick();
  if (ws.sidebar.tree) ws.sidebar.tree.createFolder(folder);
  else ws.sidebar.creating = folder;
}

/**
 * Renames by kind after saving pending edits: null when done, else the message to show (with
 * the op's suggested name when it has one).
 */
export async function renameRecord(ws: NoteWorkspace, id: string, name: string): Promise<string | null> {
  const rec = recordOf(ws, id);
  if (!rec) return "Not found.";
  const call = renameCall(ws.host.state(), rec.id, name);
  if ("refusal" in call) return call.refusal;
  try {
    await ws.host.flush();
  } catch (error) {
    return messageOf(error);
  }
  const before = recordRoute(rec);
  let failure = null as OpError | null;
  const result = await dispatch(call.op, call.args, { onError: (error) => (failure = error) });
  if (!result) return renameMessage(failure);
  // A renamed note may have a new address; the page showing it follows.
  const router = ws.host.router;
  if (result.nav && result.nav !== before && showsRoute(router.state.hash, before)) router.go(result.nav, { replace: true });
  return null;
}

/** The rename dialog; a failure asks again with the message and the name as typed. */
export async function renameEntry(ws: NoteWorkspace, id: string): Promise<void> {
  const rec = recordOf(ws, id);
  if (!rec) return;
  let value = entryName(rec);
  let text: string | undefined;
  for (;;) {
    const answer = await confirm({
      title: "Rename",
      ...(text ? { text } : {}),
      input: { label: "Entry name", value, required: true },
      confirm: "Save name",
    });
    if (!answer.ok) return;
    value = answer.value ?? "";
    const failure = await renameRecord(ws, rec.id, value.trim());
    if (failure === null) return;
    text = failure;
  }
}

/** The folder picker over the folders every entry may move into, then `page.move`. */
export function moveEntries(ws: NoteWorkspace, ids: readonly string[], anchor: HTMLElement | null = null): Promise<void> {
  const first = ids[0] === undefined ? undefined : recordOf(ws, ids[0]);
  if (!first) return Promise.resolve();
  const list = [...ids];
  return new Promise((resolve) => {
    let picked: string | null = null;
    openPicker({
      kind: "folder",
      label: `Move "${entryName(first) || "Untitled"}" to…`,
      anchor,
      ids: list,
      onpick: (folder) => (picked = folder),
      onclose: () => {
        const folder = picked;
        if (folder === null) return resolve();
        void (async () => {
          if (await flushed(ws)) await dispatch("page.move", { ids: list, folder });
        })().finally(resolve);
      },
    });
  });
}

/** Move up or down in its folder's custom order; otherwise the menu's reason as a toast. */
export async function moveEntryStep(ws: NoteWorkspace, id: string, step: -1 | 1, sort: TreeSort): Promise<void> {
  const state = ws.host.state();
  const action: EntryAction = step < 0 ? "move-up" : "move-down";
  const item = entryMenu(state, id, { sort, list: "files", noteWindows: false }).find((entry) => entry.action === action);
  if (!item) return;
  if (item.disabled) {
    toast(item.disabled);
    return;
  }
  const call = stepPlacement(state, id, step);
  if (!call || !(await flushed(ws))) return;
  await dispatch(call.op, call.args);
}

/** Restores an archived record, archives any other; pending edits are saved first. */
export async function toggleArchive(ws: NoteWorkspace, id: string): Promise<void> {
  if (!(await flushed(ws))) return;
  const rec = recordOf(ws, id);
  if (!rec) return;
  await dispatch(rec.archived ? "page.restore" : "page.archive", { id: rec.id });
}

/** Puts the entry's address on the clipboard; a clipboard that refuses stays silent. */
export async function copyEntryLink(id: string): Promise<void> {
  const rec = app.state.resolve(id);
  if (!rec) return;
  try {
    await navigator.clipboard.writeText(entryLink(location.origin, rec));
  } catch {
    return;
  }
  toast("Copied link");
}

/** Deletes a note or page, asking first when deleting it touches more than itself. */
export async function deleteEntry(ws: NoteWorkspace, id: string): Promise<void> {
  const found = recordOf(ws, id);
  if (!found) return;
  if (found.type === "folder") return deleteFolder(ws, found.id);
  const block = deleteBlock(ws.host.state(), found.id);
  if (block) {
    toast(block, { tone: "error" });
    return;
  }
  if (!(await flushed(ws))) return;
  const rec = recordOf(ws, found.id);
  if (!rec) return;
  const request = deleteRequest(ws.host.state(), rec.id);
  let notes = "keep";
  if (request) {
    const answer = await confirm(request);
    if (answer.alt === "archive") {
      await dispatch("page.archive", { id: rec.id });
      return;
    }
    if (answer.alt === "keep-note") {
      await dispatch("time.clear", { id: rec.id });
      return;
    }
    if (answer.alt === "move") notes = "move";
    else if (!answer.ok) return;
  }
  const router = ws.host.router;
  const shown = showsRoute(router.state.hash, recordRoute(rec));
  const result = await dispatch("delete", { id: rec.id, notes });
  if (result && shown) router.go(result.nav ?? "#/inbox", { replace: true });
}

/** Deletes a folder, asking with its delete plan when it holds anything. */
export async function deleteFolder(ws: NoteWorkspace, id: string): Promise<void> {
  const found = recordOf(ws, id);
  if (!found) return;
  const refusal = deleteCheck(ws.host.state(), found.id);
  if (refusal) {
    toast(refusal, { tone: "error" });
    return;
  }
  if (!(await flushed(ws))) return;
  const request = deleteRequest(ws.host.state(), found.id);
  if (request && !(await confirm(request)).ok) return;
  const router = ws.host.router;
  const shown = showsRoute(router.state.hash, recordRoute(found));
  const result = await dispatch("folder.delete", { id: found.id });
  if (result && shown && result.nav) router.go(result.nav, { replace: true });
}
