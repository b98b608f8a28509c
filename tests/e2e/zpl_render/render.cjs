// Draws a ZPL file as a printer would, with zpl-renderer-js (zebrash, run
// offline as WebAssembly): one PNG a label, on a canvas of WIDTH x HEIGHT
// dots at DPMM dots a millimetre, written OUT-1.png, OUT-2.png...
// usage: node render.cjs FILE.zpl WIDTH HEIGHT DPMM OUT
const fs = require("node:fs");
const { ready } = require("zpl-renderer-js");

(async () => {
  const [file, width, height, dpmm, out] = process.argv.slice(2);
  const { api } = await ready;
  const labels = await api.zplToBase64MultipleAsync(
    fs.readFileSync(file, "latin1"), Number(width) / Number(dpmm), Number(height) / Number(dpmm),
    Number(dpmm));
  labels.forEach((png, k) => fs.writeFileSync(`${out}-${k + 1}.png`, Buffer.from(png, "base64")));
  console.log(labels.length);
})().catch((error) => {
  console.error(`render.cjs: ${error}`);
  process.exit(1);
});
