// The quick-add grammar, which a quick-add line loads the first time it is used.
export { acceptSuggestion, quickParse, removeChip } from "../core/index";
