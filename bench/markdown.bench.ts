// The note parser in Node: a 500,000-character note mixing every construct, parsed and its
// links extracted; single 500,000-character paragraphs built to make closer searches work
// hardest; and the plain preview of the big note.
// Run: node bench/run.mjs markdown
import { extractLinkTokens, parseMarkdown, plainPreview } from "../web/editor/index";

const SIZE = 500_000;

const ms = (start: number) => performance.now() - start;
const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)] ?? 0;
const fmt = (value: number) => (value >= 10 ? value.toFixed(1) : value.toFixed(2));
const verdict = (value: number, target: number) => `${((value / target) * 100).toFixed(0).padStart(4)} % of ${target} ms${value <= target ? "" : "  OVER"}`;

interface Timing {
  median: number;
  fastest: number;
}

function line(label: string, timing: Timing, target: number): void {
  const { median, fastest } = timing;
  console.log(`${label.padEnd(52)} ${fmt(median).padStart(8)} ms   ${verdict(median, target)}   (fastest ${fmt(fastest)} ms)`);
}

/** Times `runs` calls after five warm-up calls, which let the engine optimise the code. */
function time(runs: number, work: () => unknown): Timing {
  const times: number[] = [];
  for (let i = 0; i < runs + 5; i++) {
    const start = performance.now();
    work();
    if (i >= 5) times.push(ms(start));
  }
  return { median: median(times), fastest: Math.min(...times) };
}

// One section of a note using every construct; numbers vary so that no two sections are alike.
function section(i: number): string {
  return [
    `## Meeting ${i} with @ana-${i % 7} about #garden`,
    "",
    `Notes from *the walk* on **day ${i}**, see [[Plan ${i % 40}]] and [[Budget|the budget]], invoice ${(i % 900) + 1}/24,`,
    `code \`let x = ${i};\`, a link [to the docs](https://example.com/docs/${i}) and https://example.org/p/${i}. ~~old~~ text  `,
    "with a hard break, _emphasis_, snake_case_names, an escaped \\* star and ![chart](https://example.com/c.png).",
    "",
    `- [ ] call the plumber about ${i}`,
    "- [x] order seeds",
    "  - nested point with #tag and @bor",
    "  - another one",
    `1. first ${i}`,
    "2. second",
    "",
    "> a quote with **strong** words",
    "> over two lines",
    "",
    "> [!WARNING] Mind the frost",
    "> Cover the beds before night.",
    "",
    "| Item | Qty | Price |",
    "|:-----|----:|:-----:|",
    `| Seeds | ${i % 12} | 4.50 |`,
    "| Soil \\| compost | 2 | 12.00 |",
    "",
    "```ts",
    `const total = items.reduce((a, b) => a + b, ${i});`,
    "// #not-a-tag @not-a-mention [[not a link]]",
    "```",
    "",
    `![[zelno-attachment:att-${i}]]`,
    "",
    "---",
    "",
  ].join("\n");
}

function mixedNote(size: number): string {
  const parts: string[] = [];
  let length = 0;
  for (let i = 0; length < size; i++) {
    const part = section(i);
    parts.push(part);
    length += part.length + 1;
  }
  return parts.join("\n").slice(0, size);
}

/** A one-line paragraph of `size` characters made by repeating `unit`. */
const paragraph = (unit: string) => unit.repeat(Math.ceil(SIZE / unit.length)).slice(0, SIZE);

/** Backtick runs of every length from 1 up, each once, so that none closes. */
function backtickLadder(): string {
  const parts: string[] = [];
  let length = 0;
  for (let run = 1; length < SIZE; run++) {
    parts.push("`".repeat(run), "a ");
    length += run + 2;
  }
  return parts.join("").slice(0, SIZE);
}

const note = mixedNote(SIZE);
console.log(`mixed note: ${note.length.toLocaleString("en")} characters, ${note.split("\n").length.toLocaleString("en")} lines\n`);
line("parse + extract links, median of 15", time(15, () => extractLinkTokens(note).length + parseMarkdown(note).length), 40);
line("  parse alone", time(15, () => parseMarkdown(note)), 40);
line("  extract links alone", time(15, () => extractLinkTokens(note)), 40);

const PATHOLOGICAL: [string, string][] = [
  ["unmatched * openers (*a *a …)", paragraph("*a ")],
  ["unmatched ** openers", paragraph("**a ")],
  ["unmatched * closers (a* a* …)", paragraph(" a*")],
  ["unmatched _ openers", paragraph("_a ")],
  ["unmatched __ openers", paragraph("__a ")],
  ["unmatched ~~ openers", paragraph("~~a ")],
  ["mixed delimiters (*_~~**__)", paragraph("*x _y ~~z **w __v ")],
  ["backtick runs of lengths 1, 2, 3, … (none closes)", backtickLadder()],
  ["backtick runs cycling 1–40 with stray ones", paragraph(Array.from({ length: 40 }, (_, k) => "`".repeat(k + 1) + "a").join(" ") + " `")],
  ["unclosed [[ (no ]])", paragraph("[[abc ")],
  ["unclosed [[ with long targets", paragraph(`[[${"x".repeat(190)} `)],
  ["unclosed [ (no ] or no url)", paragraph("[abc ")],
  ["unclosed [text]( and ![alt](", paragraph("[a](b ![c](d ")],
  ["link text of 500 without close, repeated", paragraph(`[${"y".repeat(499)} `)],
  ["stop characters everywhere (h @ # digits !)", paragraph("h1@a#b!2/3 ")],
  ["bare urls back to back", paragraph("https://a.b/c?d=e,")],
];
console.log("\none-line paragraphs of 500,000 characters, parse + extract links, median of 7:");
for (const [label, text] of PATHOLOGICAL) {
  line(`  ${label}`, time(7, () => parseMarkdown(text).length + extractLinkTokens(text).length), 40);
}

console.log("");
line("plainPreview of the mixed note (max 400), median of 200", time(200, () => plainPreview(note)), 2);
line("plainPreview of the mixed note (max 160), median of 200", time(200, () => plainPreview(note, 160)), 2);
