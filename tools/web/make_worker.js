#!/usr/bin/env node
// Writes the page's offline worker (sw.js) into the built page with Workbox: it keeps every
// file of the page in one cache named after this build, so a new build's worker fills a
// cache of its own and drops the old one whole once it takes over.
//   NODE_PATH=<node_modules with workbox-build> node make_worker.js PAGE_FOLDER
'use strict';
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');
const { generateSW, getManifest } = require('workbox-build');

// What the worker keeps: the whole page.
const files = (page) => ({
  globDirectory: page,
  globPatterns: ['**/*.{html,js,wasm,data,webmanifest,png}'],
  // The build's compressed copies are how a host sends these files, not files of their own.
  globIgnores: ['sw.js', '**/*.br', '**/*.gz'],
  maximumFileSizeToCacheInBytes: 50e6,
});

async function main() {
  const page = process.argv[2];
  if (!page || !fs.existsSync(path.join(page, 'index.html'))) {
    console.error('usage: make_worker.js PAGE_FOLDER (a folder with index.html)');
    process.exit(2);
  }
  // The build's name: a digest of every kept file's name and revision.
  const { manifestEntries } = await getManifest(files(page));
  const id = crypto.createHash('sha256').update(JSON.stringify(manifestEntries)).digest('hex').slice(0, 12);
  const { count, size, warnings } = await generateSW({
    ...files(page),
    swDest: path.join(page, 'sw.js'),
    cacheId: 'crumbeak-' + id,
    inlineWorkboxRuntime: true,
    sourcemap: false,
    mode: 'production',
    // A new build waits until the page asks it to take over (index.html does so only
    // between two runs of the game) or until the game is next opened; the first one
    // takes the open page at once, as it serves the very files the page has.
    skipWaiting: false,
    clientsClaim: true,
    cleanupOutdatedCaches: true,
  });
  warnings.forEach((w) => console.error('make_worker.js: ' + w));
  console.log(`web: offline worker for build ${id}: ${count} files, ${(size / 1e6).toFixed(2)} MB`);
}

main().catch((e) => {
  console.error('make_worker.js: ' + (e && e.message ? e.message : e));
  process.exit(1);
});
