# Writes docs/layers.svg: the layers, one box per folder of src/, and the links between them.
# Run it after a layer is added or its links change: python3 tools/layers-picture.py
boxes = {
  # name: (cx, y, w, folder/what, kind)
  'program':     (300, 10, 400, 'src/program: j2eedeploy, the window over the stand-in hosts', 'prog'),
  'ui':          (300, 82, 300, 'src/ui: the Qt windows; the only layer with Qt', 'qt'),
  'app':         (300, 154, 300, 'src/app: controller, property sheet, batch driver', ''),
  'targets':     (200, 226, 300, 'src/targets: the pipelines, the deployer table', ''),
  'verify':      (530, 226, 220, 'src/verify: the verifier', ''),
  'descriptors': (200, 298, 300, 'src/descriptors: web, WebLogic, WebSphere text', ''),
  'core':        (300, 370, 340, 'src/core: trees, beans, gathering, shared services', ''),
  'config':      (260, 442, 300, 'src/config: targets, properties, settings file', ''),
  'host':        (620, 514, 220, 'src/host: the host interface', ''),
  'tools':       (375, 514, 230, 'src/tools: files, scripts, XML text', ''),
  'containers':  (130, 514, 240, 'src/containers: maps, tables, arena', ''),
  'platform':    (300, 600, 300, 'src/platform: errors, processes, strings, paths', ''),
  'modeldoc':    (620, 442, 220, 'src/modeldoc: the stand-in host', 'host'),
  'umbrello':    (620, 370, 220, "src/umbrello: Umbrello's files", 'host'),
}
edges = [('program','ui'),('ui','app'),('app','targets'),('app','verify'),
         ('targets','descriptors'),('descriptors','core'),('verify','core'),('core','config'),
         ('core','host'),('config','tools'),('config','containers'),('host','platform'),
         ('tools','platform'),('containers','platform'),('modeldoc','host'),('modeldoc','tools'),
         ('modeldoc','containers'),('umbrello','modeldoc')]
H = 48
out = ['<svg xmlns="http://www.w3.org/2000/svg" width="760" height="660" viewBox="0 0 760 660" font-family="DejaVu Sans, Arial, sans-serif" font-size="13">',
 '  <title>The layers of j2eedeploy: one folder each; each links only the layers below it</title>',
 '  <defs>\n    <marker id="down" viewBox="0 0 10 10" refX="10" refY="5" markerWidth="7" markerHeight="7" orient="auto">\n      <path d="M0,0 L10,5 L0,10 z" fill="#555"/>\n    </marker>\n  </defs>',
 '  <rect x="0" y="0" width="760" height="660" fill="#ffffff"/>',
 '  <style>\n    .box { fill: #eef3fb; stroke: #3a5a8c; stroke-width: 1.5; }\n    .host { fill: #f7efe2; stroke: #8c6a3a; }\n    .qt { fill: #eaf6ea; stroke: #3a8c4a; }\n    .prog { fill: #f2f2f2; stroke: #666; }\n    .name { font-weight: bold; }\n    .what { fill: #444; font-size: 11px; }\n    .edge { stroke: #555; stroke-width: 1.3; fill: none; marker-end: url(#down); }\n  </style>']
for n,(cx,y,w,what,kind) in boxes.items():
    lib = 'j2eedeploy' if n=='program' else 'deploy_'+n
    out.append(f'  <rect class="box {kind}" x="{cx-w//2}" y="{y}" width="{w}" height="{H}" rx="6"/>')
    out.append(f'  <text class="name" x="{cx}" y="{y+20}" text-anchor="middle">{n}  ({lib})</text>')
    out.append(f'  <text class="what" x="{cx}" y="{y+37}" text-anchor="middle">{what}</text>')
def bottom(n):
    cx,y,w,_,_=boxes[n]; return cx, y+H
def top(n):
    cx,y,w,_,_=boxes[n]; return cx, y
for a,b in edges:
    ax,ay=bottom(a); bx,by=top(b)
    # spread the ends a little towards each other
    ax2 = ax + max(-boxes[a][2]//3, min(boxes[a][2]//3, (bx-ax)//2))
    bx2 = bx + max(-boxes[b][2]//3, min(boxes[b][2]//3, (ax-bx)//3))
    if a=='modeldoc' or b=='modeldoc':
        pass
    out.append(f'  <path class="edge" d="M{ax2},{ay} L{bx2},{by-2}"/>')
out.append('  <path class="edge" d="M500,34 L748,34 L748,466 L732,466"/>')
out.append('  <path class="edge" d="M748,394 L732,394"/>')
out.append('</svg>')
open(__import__('os').path.join(__import__('os').path.dirname(__file__), '..', 'docs', 'layers.svg'), 'w').write('\n'.join(out)+'\n')
