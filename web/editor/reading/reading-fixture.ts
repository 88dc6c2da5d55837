// Notes for the reading view's browser tests, screenshots and benchmark. The references
// match the records of the test page's vault (tests/harness/pages/reading/vault.ts).

/** One note using every construct the reading view draws. */
export const SAMPLE_NOTE = `# Garden season

Notes from the walk with @ana and @novaks on **Saturday**: the *north beds* need ~~lime~~ compost, see [[Garden plan]] and [[Plan|the bed layout]]. The shed belongs to #garden; the boat to #lake-house. Invoice 12/24 is paid, 7/25 is not.
Still open: [[Seed list]], @bojan and #attic.

## Tasks

- [x] Order seeds from [the nursery](https://nursery.example/catalogue)
- [ ] Fix the gate hinge
  - [ ] Buy \`M8\` bolts
- [ ] Ask @acme about the fence

1. Dig
2. Sow
3. Water

Gate code 4411  
Key under the blue pot.

> Plant garlic before the first frost.
> — old saying

> [!TIP] Companion planting
> Marigolds keep pests away from tomatoes.

> [!WARNING] Frost
> Cover the seedlings when nights drop below 2 °C.

### Costs

| Item | Where | Price | Qty |
|:-----|:-----:|------:|----:|
| Compost | Depot | 24.90 € | 3 |
| Seeds | [Nursery](https://nursery.example) | 12.50 € | 12 |
| Bolts | Shop | 3.20 € | 8 |

#### Watering script

\`\`\`sh
for bed in north south; do
  water --bed "$bed" --minutes 20
done
\`\`\`

---

![[zelno-attachment:photo-1]]

Mail [the club](mailto:club@garden.example) or read [the notes](#/notes/garden-plan).
`;

const PIECES = [
  "## Section {n}\n\n",
  "A paragraph about bed {n} with **strong**, *em*, ~~gone~~ and `code`, [[Garden plan]], @ana, #garden, 12/24 and https://example.com/{n}.\n\n",
  "- [ ] task {n} for @bojan\n- [x] done {n}\n  - nested [link](https://example.com) item\n- plain item\n\n",
  "1. first {n}\n2. second\n\n",
  "> A quote {n} with [[Seed list]]\n> on two lines\n\n",
  "> [!NOTE] Callout {n}\n> Body with #attic\n\n",
  "| Item | Price |\n|:--|--:|\n| Row {n} | 12.50 |\n| Other | 3 |\n\n",
  "```js\nconst bed = {n};\nconsole.log(bed);\n```\n\n",
  "---\n\n",
];

/** A note of about `size` characters mixing every construct, for the render benchmark. */
export function generatedNote(size: number): string {
  const parts: string[] = [];
  let length = 0;
  for (let n = 0; length < size; n++) {
    const piece = PIECES[n % PIECES.length]!.replaceAll("{n}", String(n));
    parts.push(piece);
    length += piece.length;
  }
  return parts.join("").slice(0, size);
}
