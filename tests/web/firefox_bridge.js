#!/usr/bin/env node
// Firefox for the browser test: Debian's firefox-esr started headless by puppeteer-core over
// WebDriver BiDi (no browser download), driven by one JSON request a line on standard input,
// each answered by one JSON line on standard output: {"id", "value"} or {"id", "error"}.
//   NODE_PATH=<node_modules with puppeteer-core> node firefox_bridge.js FIREFOX WIDTH HEIGHT SCALE
// Requests ("op" and its fields): get url; script body args; async_script body args (the
// callback is the last argument, as in selenium); click x y hold times; touch x y hold;
// back; reload; screenshot path; new_tab; switch tab; close; quit. Points are CSS pixels.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const readline = require('readline');
const puppeteer = require('puppeteer-core');

const [firefox, width, height, scale] = process.argv.slice(2);
const viewport = { width: Number(width), height: Number(height), deviceScaleFactor: Number(scale),
                   hasTouch: true, isMobile: true };
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// A script as selenium runs it: a function body whose arguments are the ones given.
function run(body, args) {
  return new Function(body).apply(window, args);  // eslint-disable-line no-new-func
}
function runAsync(body, args) {
  return new Promise((done) => { new Function(body).apply(window, args.concat([done])); });  // eslint-disable-line no-new-func
}

async function main() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'crumbeak-firefox-'));
  const browser = await puppeteer.launch({
    browser: 'firefox', executablePath: firefox, protocol: 'webDriverBiDi', headless: true,
    userDataDir: profile,
    extraPrefsFirefox: {
      'dom.w3c_touch_events.enabled': 1,        // a phone's touch events, as on Android
      'media.autoplay.default': 0,              // sound as after a tap
      'permissions.default.persistent-storage': 1,  // a permission prompt nobody answers here
      'browser.shell.checkDefaultBrowser': false,
      'app.update.enabled': false,
    },
  });
  const tabs = [(await browser.pages())[0] || await browser.newPage()];
  let page = tabs[0];
  await page.setViewport(viewport);
  process.stdout.write(JSON.stringify({ id: 0, value: await browser.version() }) + '\n');

  const ops = {
    get: async (r) => { await page.goto(r.url, { waitUntil: 'load', timeout: 60000 }); },
    script: (r) => page.evaluate(run, r.body, r.args || []),
    async_script: (r) => page.evaluate(runAsync, r.body, r.args || []),
    click: async (r) => {
      for (let i = 0; i < (r.times || 1); ++i) {
        await page.mouse.move(r.x, r.y);
        await page.mouse.down();
        await sleep(1000 * r.hold);
        await page.mouse.up();
        await sleep(1000 * r.hold);
      }
    },
    touch: async (r) => {
      await page.touchscreen.touchStart(r.x, r.y);
      await sleep(1000 * r.hold);
      await page.touchscreen.touchEnd();
    },
    back: async () => { await page.goBack({ timeout: 5000 }).catch(() => {}); },
    reload: async () => { await page.reload({ waitUntil: 'load', timeout: 60000 }); },
    screenshot: async (r) => { await page.screenshot({ path: r.path }); },
    new_tab: async () => {
      page = await browser.newPage();
      await page.setViewport(viewport);
      tabs.push(page);
      return tabs.length - 1;
    },
    switch: async (r) => { page = tabs[r.tab]; await page.bringToFront(); },
    close: async () => {
      const at = tabs.indexOf(page);
      await page.close();
      tabs[at] = null;
    },
    quit: async () => { await browser.close(); fs.rmSync(profile, { recursive: true, force: true }); },
  };

  const lines = readline.createInterface({ input: process.stdin });
  for await (const line of lines) {
    const r = JSON.parse(line);
    let answer;
    try {
      answer = { id: r.id, value: (await ops[r.op](r)) ?? null };
    } catch (e) {
      answer = { id: r.id, error: String(e && e.message ? e.message : e) };
    }
    process.stdout.write(JSON.stringify(answer) + '\n');
    if (r.op === 'quit') break;
  }
  await browser.close().catch(() => {});
}

main().catch((e) => {
  process.stdout.write(JSON.stringify({ id: 0, error: 'firefox does not start: ' + (e && e.message ? e.message : e) }) + '\n');
  process.exit(1);
});
