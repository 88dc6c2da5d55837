// The editor's look. The page's stylesheet cannot reach into the editor's shadow root, so every
// colour comes from the app's custom properties, which do: light and dark follow the page's
// theme without the editor being rebuilt.
import { EditorView } from "@codemirror/view";

const CODE_BG = "color-mix(in srgb, var(--text) 6%, transparent)";
const SELECTION = "color-mix(in srgb, var(--accent) 26%, transparent)";

export const editorTheme = EditorView.theme({
  "&": {
    color: "var(--text)",
    backgroundColor: "transparent",
    fontFamily: "var(--font-doc)",
    fontSize: "15px",
  },
  "&.cm-focused": { outline: "none" },
  ".cm-scroller": { fontFamily: "inherit", lineHeight: "1.7" },
  ".cm-content": {
    padding: "4px 8px",
    minHeight: "120px",
    caretColor: "var(--text)",
    fontVariantLigatures: "none",
  },
  ".cm-line": { padding: "0" },
  ".cm-content ::selection, .cm-content::selection": { backgroundColor: SELECTION },
  "&.cm-focused > .cm-scroller > .cm-selectionLayer .cm-selectionBackground, .cm-selectionBackground": {
    backgroundColor: SELECTION,
  },
  ".cm-cursor, .cm-dropCursor": { borderLeftColor: "var(--text)" },
  ".cm-placeholder": { color: "var(--text-faint)" },

  ".cm-note-heading": {
    fontWeight: "700",
    lineHeight: "1.3",
    paddingTop: "12px",
    paddingBottom: "4px",
    letterSpacing: "-0.01em",
  },
  ".cm-note-h1": { fontSize: "1.75em", fontWeight: "800", letterSpacing: "-0.02em" },
  ".cm-note-h2": { fontSize: "1.4em" },
  ".cm-note-h3": { fontSize: "1.2em" },
  ".cm-note-h4": { fontSize: "1.05em" },
  ".cm-note-h5, .cm-note-h6": { fontSize: "1em", color: "var(--text-muted)" },

  ".cm-note-bold": { fontWeight: "700" },
  ".cm-note-italic": { fontStyle: "italic" },
  ".cm-note-strike": { textDecoration: "line-through" },
  ".cm-note-code": {
    fontFamily: "var(--font-mono)",
    fontSize: "0.88em",
    backgroundColor: CODE_BG,
    borderRadius: "4px",
    padding: "1px 4px",
  },
  ".cm-note-codeblock": {
    fontFamily: "var(--font-mono)",
    fontSize: "0.88em",
    backgroundColor: CODE_BG,
    padding: "0 12px",
    color: "var(--text-muted)",
  },
  ".cm-note-codeblock .cm-note-code": { backgroundColor: "transparent", padding: "0", fontSize: "1em", color: "var(--text)" },

  ".cm-note-quote": {
    boxShadow: "inset 2px 0 0 var(--text-faint)",
    paddingLeft: "14px",
    color: "var(--text-muted)",
  },
  ".cm-note-list-mark": {
    display: "inline-block",
    minWidth: "1.2em",
    marginRight: "4px",
    color: "var(--text-muted)",
    fontVariantNumeric: "tabular-nums",
  },
  ".cm-note-bullet": { textAlign: "center", fontSize: "1.2em", lineHeight: "1", transform: "translateY(-0.04em)" },
  ".cm-note-task": {
    position: "relative",
    display: "inline-block",
    boxSizing: "border-box",
    width: "14px",
    height: "14px",
    margin: "0 8px 0 2px",
    verticalAlign: "-2px",
    border: "1.5px solid var(--text-muted)",
    borderRadius: "3px",
    backgroundColor: "var(--surface)",
    cursor: "pointer",
  },
  ".cm-note-task:focus-visible": { outline: "2px solid var(--focus-ring)", outlineOffset: "2px" },
  ".cm-note-task-on": { backgroundColor: "var(--accent)", borderColor: "var(--accent)" },
  ".cm-note-task-on::after": {
    content: '""',
    position: "absolute",
    left: "3.5px",
    top: "0.5px",
    width: "3px",
    height: "7px",
    border: "solid var(--accent-text)",
    borderWidth: "0 2px 2px 0",
    transform: "rotate(45deg)",
  },
  ".cm-note-done": { color: "var(--text-muted)" },
  ".cm-note-wikilink": { color: "var(--accent)", fontWeight: "500" },

  ".cm-note-rule": {
    display: "inline-block",
    width: "100%",
    height: "1px",
    verticalAlign: "middle",
    backgroundColor: "var(--border)",
  },
  ".cm-note-table-row": { display: "flex", padding: "0" },
  ".cm-note-table-row > br": { display: "none" },
  ".cm-note-table-cell": {
    flex: "1 1 0",
    minWidth: "0",
    padding: "2px 8px",
    border: "1px solid var(--border)",
    marginTop: "-1px",
    marginLeft: "-1px",
  },
  ".cm-note-table-header .cm-note-table-cell": { fontWeight: "600", backgroundColor: "var(--surface-sunken)" },
  ".cm-note-table-gap": { display: "contents" },
  ".cm-note-collapsed": { height: "0", overflow: "hidden", padding: "0" },
});
