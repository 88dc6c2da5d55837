import { describe, expect, it } from "vitest";
import { holdsIdentityNumber } from "./guards";

describe("identity numbers", () => {
  it.each([
    "EMŠO: 0101990500003",
    "born 0101990500003",
    "EMSO 0101990500003",
    "SSN 078-05-1120",
    "078-05-1120",
    "davčna številka 12345678",
    "Tax ID: 12 345 678",
    "VAT no. SI12345678",
    "SI 12345678",
    "matična številka 1234567000",
    "Passport number P1234567",
    "ID number: 123456789",
  ])("finds one in %j", (text) => {
    expect(holdsIdentityNumber(text)).toBe(true);
  });

  it.each([
    "+386 41 123 456",
    "041 123 456",
    "SI56 0110 0000 0123 456",
    "2026-03-14",
    "Paid 12345 on time",
    "Order 0101990500007",
    "Room 12, Slovenska cesta 5, 1000 Ljubljana",
    "ana@example.si",
  ])("lets %j pass", (text) => {
    expect(holdsIdentityNumber(text)).toBe(false);
  });
});
