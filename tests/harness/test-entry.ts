// The app with two doors for the browser tests: the real page's dispatch and shortcut engine,
// reachable from page scripts. Built only by the browser suite, never into dist/.
// The app comes first so that its modules run in the order they run in the product.
import "../../web/app/main";
import { defineOp } from "../../web/core/index";
import { dispatch, dispatchMany, redo, undo } from "../../web/frame/dispatch";
import { getPref, setPref } from "../../web/frame/prefs/pref-store.svelte";
import { bind, bindScoped } from "../../web/frame/shortcuts/page";

const ops = Object.freeze({ dispatch, dispatchMany, undo, redo, defineOp });
const shortcuts = Object.freeze({ bind, bindScoped });
const prefs = Object.freeze({ getPref, setPref });

export type OpsDoor = typeof ops;
export type ShortcutsDoor = typeof shortcuts;
export type PrefsDoor = typeof prefs;

Object.defineProperty(window, "__ZELNO_OPS__", { value: ops, enumerable: false });
Object.defineProperty(window, "__ZELNO_SHORTCUTS__", { value: shortcuts, enumerable: false });
Object.defineProperty(window, "__ZELNO_PREFS__", { value: prefs, enumerable: false });
