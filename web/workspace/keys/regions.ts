// The app's regions that F6 and Shift+F6 walk, and where focus lands on entering one.

const PANES = [1, 2, 3] as const;

/** The regions in walking order; each selector names at most one element. */
const REGION_SELECTORS: readonly string[] = [
  "[data-app-rail], .app-shell > aside.rail",
  "#notes-folders",
  ...PANES.flatMap((n) => [`section[data-tab-pane="${n}"] .workspace-tabs`, readingSurface(n)]),
  "#note-details-sidebar",
  ".settings-page",
];

const EDITOR = "[data-editor], .inline-editor";
const EDITOR_INPUT = 'textarea, input, [contenteditable="true"], [contenteditable=""], [role="textbox"][tabindex]';
const FOCUSABLE =
  'input:not([disabled]):not([type="hidden"]), textarea:not([disabled]), select:not([disabled]), button:not([disabled]), a[href], [tabindex="0"]';

function readingSurface(n: number): string {
  return `section[data-tab-pane="${n}"] [data-reading-surface]`;
}

/** Shown to the user: attached, outside inert and hidden parts, laid out and not made invisible. */
function shown(el: Element): boolean {
  if (!el.isConnected || el.closest("[inert], [hidden], [aria-hidden='true']")) return false;
  if (el.getClientRects().length === 0) return false;
  const check = (el as Element & { checkVisibility?: (options: object) => boolean }).checkVisibility;
  if (check) return check.call(el, { visibilityProperty: true });
  return el.ownerDocument.defaultView?.getComputedStyle(el).visibility !== "hidden";
}

/** The regions of the page now, in order. */
export function appRegions(doc: Document = document): HTMLElement[] {
  const found: HTMLElement[] = [];
  for (const selector of REGION_SELECTORS) {
    const el = doc.querySelector<HTMLElement>(selector);
    if (el && shown(el)) found.push(el);
  }
  return found;
}

/** The body editor's text inside `editor`: the editing surface in its shadow root, or its own input. */
function editorInput(editor: Element): HTMLElement | null {
  for (const el of [editor, ...editor.querySelectorAll("*")]) {
    const content = el.shadowRoot?.querySelector<HTMLElement>(".cm-content");
    if (content) return content;
  }
  return editor.querySelector<HTMLElement>(EDITOR_INPUT);
}

function candidates(region: HTMLElement): HTMLElement[] {
  const editors = [...region.querySelectorAll(EDITOR)].map(editorInput).filter((el) => el !== null);
  return [
    ...editors,
    ...region.querySelectorAll<HTMLElement>('[role="tab"][aria-selected="true"]'),
    ...region.querySelectorAll<HTMLElement>('input[type="search"]:not([disabled])'),
    ...region.querySelectorAll<HTMLElement>(FOCUSABLE),
  ];
}

function hasFocus(el: HTMLElement): boolean {
  const root = el.getRootNode() as Document | ShadowRoot;
  return root.activeElement === el;
}

/**
 * Focuses inside the region, preferring the body editor, then the selected tab, a search
 * field, and then the first thing that takes focus. False when nothing in it did.
 */
export function focusRegion(region: HTMLElement): boolean {
  for (const el of candidates(region)) {
    if (!shown(el)) continue;
    el.focus();
    if (hasFocus(el)) return true;
  }
  return false;
}

/** Moves focus to the next region (or the previous, for -1) that takes it, going round. */
export function cycleRegion(doc: Document, direction: 1 | -1): boolean {
  const regions = appRegions(doc);
  if (regions.length === 0) return false;
  const active = doc.activeElement;
  const at = active ? regions.findIndex((region) => region.contains(active)) : -1;
  // From outside every region, F6 starts at the first and Shift+F6 at the last.
  const start = at === -1 ? (direction === 1 ? -1 : regions.length) : at;
  for (let step = 1; step <= regions.length; step++) {
    const index = (((start + direction * step) % regions.length) + regions.length) % regions.length;
    if (index === at) break;
    if (focusRegion(regions[index]!)) return true;
  }
  return false;
}

/** Focuses pane `n`'s reading surface as entering its region would. */
export function focusPane(doc: Document, n: 1 | 2 | 3): boolean {
  const surface = doc.querySelector<HTMLElement>(readingSurface(n));
  return surface !== null && shown(surface) && focusRegion(surface);
}
