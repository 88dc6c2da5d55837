// The editor's markdown grammar: CommonMark with GFM tables, task lists, strikethrough and
// autolinks, nothing more. It shares the library's language data, so the library's markdown
// commands (Enter continues a list, Backspace removes markup) see it as their own.
import { Prec, type Extension } from "@codemirror/state";
import { keymap } from "@codemirror/view";
import { Language, LanguageSupport } from "@codemirror/language";
import { commonmarkLanguage, markdownKeymap, markdownLanguage } from "@codemirror/lang-markdown";
import { Autolink, MarkdownParser, Strikethrough, Table, TaskList } from "@lezer/markdown";

const parser = (commonmarkLanguage.parser as MarkdownParser).configure([Table, TaskList, Strikethrough, Autolink]);

export const noteLanguage = new Language(markdownLanguage.data, parser, [], "markdown");

/** The language alone: what a state needs to be read the way the editor reads it. */
export function noteMarkdown(): LanguageSupport {
  return new LanguageSupport(noteLanguage);
}

/** The language with the library's list and quote keys, above the ordinary keymaps. */
export function markdownSupport(): Extension {
  return [noteMarkdown(), Prec.high(keymap.of(markdownKeymap))];
}
